// The labels of the time axis: which bars in view get a text, what the text
// says at each frequency, where it goes and which of two overlapping labels
// stays. Texts come through callbacks, so no window is needed.
#pragma once

#include <afx.h>

#include <TADataUtil.h>

#include <functional>
#include <vector>

// One time-axis label.
struct _tagTimeLineInfo {
    int x = 0;             // anchor: the x of its bar's centre
    RECT rect = {0, 0, 0, 0}; // where the text goes: the strip's height, the text's width
    int bold = 0;          // 1 draws it with weight 700, 0 with 400
    int level = 0;         // 0 to 2: the higher one stays when two overlap
    int color = 0;         // colour index of text and tick mark
    int reserved = 0;
    CString text;
};

// The text one bar gets.
struct TATimeLabelText {
    CString text;
    int bold = 0;
    int level = 0;
};

// Where labels go: the strip, the right edge no label may pass, the space two
// labels keep between them, the x of a bar and the width of a text in the
// label font.
struct TATimeLabelEnv {
    RECT strip = {0, 0, 0, 0};
    int rightEdge = 0;
    int minGap = 0; // labels closer than this overlap
    std::function<int(int bar)> barToX;
    std::function<int(const CString& text)> textWidth;
};

namespace TATimeLabels {

enum { LABEL_COLOR = 74 };

// Range labels: a text 40 bars before the pattern, five texts 20 to 100
// bars after it (IDS_TA_RANGE_AFTER_20 onwards).
enum { RANGE_BEFORE_BARS = 40, RANGE_AFTER_STEP = 20, RANGE_AFTER_COUNT = 5 };

typedef std::function<CString(long date, int style)> FormatDateFn;

// Frequencies 1 to 6, 9 and 12 let a label of a higher level replace the
// label it overlaps.
bool FreqHasLevels(int freq);

// The text of a bar at the frequency; previous is the bar before it in view,
// null for the first bar in view. False when the bar gets no text.
bool ChooseText(int freq, const TADataUtil::CTAData& bar, const TADataUtil::CTAData* previous,
                const FormatDateFn& formatDate, TATimeLabelText& out);

// Places the text of a bar: from its x for the first bar in view, centred on
// it otherwise; dropped past the right edge; against the labels kept, kept or
// dropped by the overlap rule, so that no two kept labels overlap or come
// closer than the gap.
void PlaceLabel(std::vector<_tagTimeLineInfo>& labels, bool useLevels, int bar, bool firstInView,
                const TATimeLabelText& text, const TATimeLabelEnv& env);

// The labels of the bars first..last in view.
void BuildLabels(const std::vector<TADataUtil::CTAData>& bars, int first, int last, int freq,
                 const FormatDateFn& formatDate, const TATimeLabelEnv& env,
                 std::vector<_tagTimeLineInfo>& labels);

// The labels at fixed offsets around the pattern's bars patternFirst to
// patternLast, for the bars first..last in view.
void BuildRangeLabels(const std::vector<TADataUtil::CTAData>& bars, int first, int last, int patternFirst,
                      int patternLast, const std::function<CString(UINT id)>& loadText,
                      const TATimeLabelEnv& env, std::vector<_tagTimeLineInfo>& labels);

} // namespace TATimeLabels
