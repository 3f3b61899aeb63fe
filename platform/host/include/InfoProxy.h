// Host information proxy.
#pragma once

// Item 38 is the sub-market member document. The text stays the host's; it is
// used only when the length is nonzero and the text is set. Nonzero on success.
int VXGetInfoData(int item, const char** text, int* length);
