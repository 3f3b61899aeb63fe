// Host connection proxy.
#pragma once

// Nonzero when the state was read; state 2 means connected.
int TQSGetConnState(int* state);
