/*
 * Moves a design between memory and storage in two steps: the pattern-file functions read or write
 * a _tagPatternContent, and ParseData or FormatData converts it to or from the design. The
 * conversions here accept everything and change nothing, so a derived class overrides them to hold
 * real data.
 */
#include "BasePatternDesignObj.h"

#include <XmlHelper.h>

#include "PatternFile.h"

IMPLEMENT_DYNCREATE(CBasePatternDesignObj, CObject)

namespace {

// The XML library is kept up for the lifetime of the guard.
class CXmlLibraryScope {
public:
    CXmlLibraryScope() { CXmlHelperMgr::Initialize(); }
    ~CXmlLibraryScope() { CXmlHelperMgr::Uninitialize(); }
    CXmlLibraryScope(const CXmlLibraryScope&) = delete;
    CXmlLibraryScope& operator=(const CXmlLibraryScope&) = delete;
};

} // namespace

BOOL CBasePatternDesignObj::LoadFromFile(CString path)
{
    _tagPatternContent content;
    int read;
    {
        // The inner block shuts the XML library down before parsing; content is declared outside
        // it because ParseData still needs it.
        CXmlLibraryScope xml;
        read = ReadPatternFile(path, content);
    }
    return read && ParseData(content);
}

BOOL CBasePatternDesignObj::LoadFromXmlEntry(_tagPatNodeKey key, CString presetXml)
{
    if (key.group.IsEmpty() || key.name.IsEmpty())
        return FALSE;
    _tagPatternContent content;
    int found;
    {
        CXmlLibraryScope xml;
        found = ReadGroupXmlPattern(presetXml, key, content);
    }
    return found && ParseData(content);
}

BOOL CBasePatternDesignObj::SaveToFile(CString path)
{
    _tagPatternContent content;
    // Formatting comes first, so a design that cannot be formatted leaves an existing file
    // untouched.
    if (!FormatData(content))
        return FALSE;
    CXmlLibraryScope xml;
    return WritePatternFile(path, content) ? TRUE : FALSE;
}

void CBasePatternDesignObj::InitFromSetting(CBasePatternSetting*)
{
}

BOOL CBasePatternDesignObj::ParseData(const _tagPatternContent&)
{
    return TRUE;
}

BOOL CBasePatternDesignObj::FormatData(_tagPatternContent&)
{
    return TRUE;
}

int CBasePatternDesignObj::GetValidPointCount(CBasePatternSetting*)
{
    return -1;
}
