/*
 * Converts patterns between memory and XML, either a pattern file of its own or one element of the
 * service's group XML. ReadLibraryPattern chooses between the two by key.mode, while
 * ReadPatternFileOfKind adds a check of the kind to the plain file read. The readers collect into
 * locals and assign to the caller's content last, so a failed read leaves it as it was.
 */
#include "PatternFile.h"

#include <InputLimits.h>
#include <XmlHelper.h>

#include "PatDataMgr.h"
#include "PatUtil.h"
#include "TqVarnelApp.h"

int WritePatternFile(LPCSTR path, const _tagPatternContent& content)
{
    if (!path || !*path)
        return 0;
    // Sakata patterns live only in the service's library; they get no letter here.
    LPCSTR letter = content.kind == PATTERN_KIND_LINE || content.kind == PATTERN_KIND_K
                        ? GetPatternKindLetter(content.kind)
                        : "";
    CXmlTreeNode root("Pattern");
    root.AddChildNode("Type")->SetText(letter);
    root.AddChildNode("Data")->SetText(content.Data);
    return CXmlHelperMgr::Save(path, root);
}

int ReadPatternFile(LPCSTR path, _tagPatternContent& content)
{
    if (!path || !*path)
        return 0;
    CXmlTreeNode root;
    if (!CXmlHelperMgr::Load(path, root, input_limits::kPatternFileBytes))
        return 0;
    int position = -1;
    CXmlTreeNode* type = root.GetChildNode("Type", position, 1);
    if (!type)
        return 0;
    CString letter = type->GetText();
    // An unknown letter is not a failure: a Type of "S" or an empty one gives kind 0 and the read
    // still returns 1, so a caller that needs a certain kind must compare it.
    int kind = 0;
    if (letter.CompareNoCase("L") == 0)
        kind = PATTERN_KIND_LINE;
    else if (letter.CompareNoCase("K") == 0)
        kind = PATTERN_KIND_K;
    position = -1;
    CXmlTreeNode* data = root.GetChildNode("Data", position, 1);
    if (!data)
        return 0;
    content.kind = kind;
    content.Data = data->GetText();
    content.ID.Empty();
    content.Name.Empty();
    content.Desc.Empty();
    return 1;
}

int ReadPatternFileOfKind(LPCSTR path, int kind, _tagPatternContent& content)
{
    // Other kinds are turned away first, because a file with an unknown Type reads as kind 0 and
    // would match a request for 0.
    if (kind != PATTERN_KIND_LINE && kind != PATTERN_KIND_K)
        return 0;
    _tagPatternContent read;
    if (!ReadPatternFile(path, read) || read.kind != kind)
        return 0;
    content = read;
    return 1;
}

int ReadLibraryPattern(const CPatDataMgr* mgr, const _tagPatNodeKey& key, LPCSTR groupXml,
                       _tagPatternContent& content)
{
    if (!mgr)
        return PATTERN_NOT_READ;
    if (key.mode == PATTERN_MODE_SYSTEM)
        return ReadGroupXmlPattern(groupXml, key, content) ? PATTERN_READ_OK : PATTERN_NOT_READ;
    if (key.mode != PATTERN_MODE_USER)
        return PATTERN_NOT_READ;
    CString path = CPatUtil::GetPatternFilePath(key.name, key.group, mgr);
    _tagPatternContent read;
    if (path.IsEmpty() || !ReadPatternFile(path, read))
        return PATTERN_NOT_READ;
    // The file is read without a filter on its kind, so that a readable pattern of another kind
    // can be told from a file that does not load.
    if (read.kind != key.kind)
        return PATTERN_READ_OTHER_KIND;
    content = read;
    return PATTERN_READ_OK;
}

int ReadGroupXmlPattern(LPCSTR xml, const _tagPatNodeKey& key, _tagPatternContent& content)
{
    // A nonzero g_langIdXml sets the language of the calling thread, which stays in effect after
    // the return.
    if (g_langIdXml != 0) {
        ::SetThreadUILanguage(g_langIdXml);
        ::SetThreadLocale(g_langIdXml);
    }
    CXmlTreeNode root;
    if (!xml || !CXmlHelperMgr::LoadString(xml, root))
        return 0;
    int position = -1;
    CXmlTreeNode* type = root.GetChildNode("Type", position, 1);
    // This comparison respects case, unlike the one in ReadPatternFile: a Type of "k" is refused
    // here but accepted in a pattern file.
    if (!type || type->GetText() != GetPatternKindLetter(key.kind))
        return 0;
    position = -1;
    CXmlTreeNode* patterns = root.GetChildNode("Patterns", position, 1);
    if (!patterns)
        return 0;
    position = -1;
    CXmlTreeNode* group = patterns->GetChildNode("Name", key.group, position, 1);
    if (!group)
        return 0;
    position = -1;
    CXmlTreeNode* pattern = group->GetChildNode("Name", key.name, position, 1);
    if (!pattern)
        return 0;
    CString data, id, name, desc;
    if (!pattern->GetAttribute("Data", data) || !pattern->GetAttribute("ID", id) ||
        !pattern->GetAttribute("Name", name) || !pattern->GetAttribute("Desc", desc))
        return 0;
    content.kind = key.kind;
    content.Data = data;
    content.ID = id;
    content.Name = name;
    content.Desc = desc;
    return 1;
}
