// The in-memory shape of one pattern, converted to and from its text form
// and loaded and saved through the pattern-file layer.
#pragma once

#include <afx.h>

#include "PatNodeKey.h"
#include "PatternContent.h"

class CBasePatternSetting;

class CBasePatternDesignObj : public CObject {
    DECLARE_DYNCREATE(CBasePatternDesignObj)
public:
    CBasePatternDesignObj() = default;
    ~CBasePatternDesignObj() override = default;

    // Reads the pattern file and parses its text form. FALSE when the file
    // cannot be read or its text is not a text form; the design then keeps
    // its previous content.
    virtual BOOL LoadFromFile(CString path);
    // The same for the pattern key names in the service's group XML; FALSE at
    // once for a key without group or pattern name.
    virtual BOOL LoadFromXmlEntry(_tagPatNodeKey key, CString presetXml);
    // Formats the design and writes it as a pattern file; the write's result.
    virtual BOOL SaveToFile(CString path);
    // Empties the design and takes its size from a setting of its kind.
    virtual void InitFromSetting(CBasePatternSetting* setting);
    // content.Data into the design. FALSE, the design unchanged, when the
    // text is not a text form of the design's kind.
    virtual BOOL ParseData(const _tagPatternContent& content);
    // The design into content.Data and content.kind.
    virtual BOOL FormatData(_tagPatternContent& content);
    // How many elements of the design are set; -1 when it cannot tell.
    virtual int GetValidPointCount(CBasePatternSetting* setting);
};
