/*
 * Picks the editor's plot and bar colours out of the host's colour set. A candidate for falling
 * bars is taken only if it contrasts with the window background; the text colour is the last
 * resort and is not tested.
 */
#include "DesignEditorColors.h"

#include <stdlib.h>

#include <algorithm>

#include "BasePatternDesignContainerDlg.h"
#include "ColorSetProxy.h"

namespace {

// Indices of the host colour set.
const int kWindowBackground = 20;
const int kDefaultText = 21;
const int kDownPrice = 29;
const int kFallingCandle = 285;

bool StandsOut(COLORREF color, COLORREF background)
{
    // The largest difference in one channel decides: on black, RGB(0, 60, 60) gives 60 and fails,
    // while RGB(0, 64, 0) gives 64 and passes.
    int difference = std::max({abs(GetRValue(color) - GetRValue(background)),
                               abs(GetGValue(color) - GetGValue(background)),
                               abs(GetBValue(color) - GetBValue(background))});
    return difference >= 64;
}

} // namespace

void SetDesignEditorColors(CBasePatternDesignContainerDlg& editor, const CColorSetProxy* colors)
{
    if (!colors || !colors->GetColorSet())
        return;
    COLORREF background = colors->GetColor(kWindowBackground);
    COLORREF text = colors->GetColor(kDefaultText);
    editor.SetBkColor(background);
    // The chart's falling candles, else the falling prices, else the text.
    COLORREF fall = text;
    for (int index : {kFallingCandle, kDownPrice}) {
        if (StandsOut(colors->GetColor(index), background)) {
            fall = colors->GetColor(index);
            break;
        }
    }
    editor.SetBarColors(fall, text, text);
}
