// Pattern files ("<Pattern><Type/><Data/></Pattern>") and one pattern of the
// service's group XML. Callers bracket these with CXmlHelperMgr::Initialize
// and CXmlHelperMgr::Uninitialize.
#pragma once

#include <afx.h>

#include "PatNodeKey.h"
#include "PatternContent.h"

class CPatDataMgr;

// Writes Type ("L", "K" or empty for other kinds) and Data to path; nonzero
// on success, 0 for an empty path.
int WritePatternFile(LPCSTR path, const _tagPatternContent& content);

// Reads kind (1 for "L", 2 for "K" without regard to case, else 0) and Data;
// ID, Name and Desc become empty. 0 when the file does not load or lacks Type
// or Data; content is then unchanged.
int ReadPatternFile(LPCSTR path, _tagPatternContent& content);

// ReadPatternFile for a library of one kind: also 0, content unchanged, when
// the file's Type is not that kind's letter. A file of another kind (or of no
// kind) lying in a kind folder is thus never taken as a pattern of that kind.
int ReadPatternFileOfKind(LPCSTR path, int kind, _tagPatternContent& content);

// What ReadLibraryPattern found.
enum { PATTERN_READ_OTHER_KIND = -1, PATTERN_NOT_READ = 0, PATTERN_READ_OK = 1 };

// Reads the pattern of a library as the library shows and picks it: a system
// pattern (key.mode 1) out of the group XML, a user pattern (key.mode 2)
// from its file in the manager's kind folder, which must hold a pattern of
// key.kind (PATTERN_READ_OTHER_KIND otherwise). Content is unchanged unless
// PATTERN_READ_OK.
int ReadLibraryPattern(const CPatDataMgr* mgr, const _tagPatNodeKey& key, LPCSTR groupXml,
                       _tagPatternContent& content);

// Reads the pattern key.name of group key.group out of the group XML. The
// document's Type must be key.kind's letter; the pattern element must carry
// Data, ID, Name and Desc. 1 when found; content is unchanged otherwise.
int ReadGroupXmlPattern(LPCSTR xml, const _tagPatNodeKey& key, _tagPatternContent& content);
