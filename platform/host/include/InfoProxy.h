// Host information proxy.
#pragma once

// Information item (38: the sub-market member document). The text stays the
// host's: the caller copies it and never frees it. Nonzero when the host gave
// a text (set, with a nonzero length); otherwise the text is null and the
// length 0.
int VXGetInfoData(int item, const char** text, int* length);
