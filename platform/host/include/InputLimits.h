// Sizes above which a text is refused before it is read, far beyond any real
// one. Every reader of the module takes its limit from here.
#pragma once

namespace input_limits {

// A service reply, or the host's sub-market member document, in bytes.
const int kReplyBytes = 32 * 1024 * 1024;
// One entry of the host's reply cache file, in bytes.
const int kCacheEntryBytes = 32 * 1024 * 1024;
// A pattern file, in bytes.
const int kPatternFileBytes = 1024 * 1024;

// Elements and attributes of one XML text in all, and attributes of one
// element: the parsed tree takes some hundred bytes a node.
const int kXmlNodes = 1500 * 1000;
const int kElementAttributes = 100;

} // namespace input_limits
