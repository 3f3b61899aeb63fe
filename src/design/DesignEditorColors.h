// The design editor's colours from the host's colour set, the same for every
// editor the module opens (from a library page and from chart bars): the
// plot in the window background, and falling bars, flat bars and shadows in
// colours of the set that stand out on it, as the rising bars' red does.
#pragma once

#include <afxwin.h>

class CBasePatternDesignContainerDlg;
class CColorSetProxy;

// Without a colour set the editor keeps its white plot and the setting's
// bar colours.
void SetDesignEditorColors(CBasePatternDesignContainerDlg& editor, const CColorSetProxy* colors);
