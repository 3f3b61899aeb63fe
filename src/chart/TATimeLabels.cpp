/*
 * Chooses and places axis labels in one pass over the bars in view, from left to right.
 * BuildLabels gets each text from ChooseText, which compares a bar with the one before it, and
 * PlaceLabel turns the text into a rectangle and settles overlaps with the labels already kept.
 * BuildRangeLabels feeds the same PlaceLabel with texts at fixed offsets. The result lives in the
 * caller's vector, which both builders clear first. Bars must come in ascending order, because
 * overlaps are looked for from the end of that vector.
 */
#include "TATimeLabels.h"

#include "TAChartLayout.h"
#include "resource.h"

#include <algorithm>

namespace TATimeLabels {

namespace {

CString Number(LPCSTR format, long value)
{
    CString s;
    s.Format(format, (int)value);
    return s;
}

// Times are packed as hours, minutes and seconds: 143500 gives 14 and 35, and the seconds are
// dropped.
CString DateAndTime(const TADataUtil::CTAData& bar, const FormatDateFn& formatDate)
{
    CString s;
    s.Format("%s %02d:%02d", (LPCSTR)formatDate(bar.GetDate(), 4), (int)(bar.GetTime() / 10000),
             (int)(bar.GetTime() / 100 % 100));
    return s;
}

// Dates are packed as year, month and day: 20240315 gives year 2024 and month 3.
long Year(long date) { return date / 10000; }
long Month(long date) { return date / 100 % 100; }
long Hour(long time) { return time / 10000; }

// Whether two labels' rects intersect or lie less than gap apart.
bool Overlap(const RECT& a, const RECT& b, int gap)
{
    // Only the sides grow, by gap each. Rectangles that merely touch do not intersect, so with a
    // gap of 4 and a right edge at 100, a label starting at 104 is free and one at 103 overlaps.
    RECT wide = a;
    ::InflateRect(&wide, gap, 0);
    RECT r;
    return ::IntersectRect(&r, &wide, &b) != 0;
}

} // namespace

bool FreqHasLevels(int freq)
{
    return (freq >= 1 && freq <= 6) || freq == 9 || freq == 12;
}

bool ChooseText(int freq, const TADataUtil::CTAData& bar, const TADataUtil::CTAData* previous,
                const FormatDateFn& formatDate, TATimeLabelText& out)
{
    out = TATimeLabelText();
    const long date = bar.GetDate();
    const bool yearDiffers = previous && Year(date) != Year(previous->GetDate());
    const bool dateDiffers = previous && date != previous->GetDate();
    // Compares month numbers only, so the same month of two different years counts as equal. The
    // branches below therefore test yearDiffers first.
    const bool monthDiffers = previous && Month(date) != Month(previous->GetDate());

    auto set = [&out](const CString& text, int bold, int level) {
        out.text = text;
        out.bold = bold;
        out.level = level;
        return true;
    };

    if (freq >= 1 && freq <= 6) {
        if (!previous)
            return set(DateAndTime(bar, formatDate), 0, 2);
        if (yearDiffers)
            return set(formatDate(date, 2), 1, 2);
        // Within one day only a change of hour gives a text, at the lowest level. A new day has
        // level 1 and a new year level 2, so they can push out hour labels that stand too close.
        if (!dateDiffers) {
            if (Hour(bar.GetTime()) != Hour(previous->GetTime()))
                return set(Number("%02d", Hour(bar.GetTime())), 0, 0);
            return false;
        }
        return set(formatDate(date, 4), 1, 1);
    }
    if (freq == 7) {
        if (!previous)
            return set(DateAndTime(bar, formatDate), 0, 0);
        if (yearDiffers)
            return set(formatDate(date, 2), 1, 0);
        if (dateDiffers)
            return set(formatDate(date, 4), 0, 0);
        return false;
    }
    if (freq == 8 || freq == 11) {
        if (!previous)
            return set(formatDate(date, 1), 0, 0);
        if (yearDiffers)
            return set(formatDate(date, 2), 1, 0);
        if (monthDiffers)
            return set(Number("%02d", Month(date)), 0, 0);
        return false;
    }
    if (freq == 9 || freq == 12) {
        if (!previous)
            return set(formatDate(date, 1), 0, 2);
        if (yearDiffers)
            return set(Number("%04d", Year(date)), 1, 1);
        const long month = Month(date);
        // A year change has already returned above, so these months mark the later quarters of the
        // year. A month change to any other month gives no text.
        if (monthDiffers && (month == 3 || month == 6 || month == 9))
            return set(Number("%02d", month), 0, 0);
        return false;
    }
    if (freq == 10 || freq == 13 || freq == 14 || freq == 15) {
        if (!previous) {
            CString s;
            s.Format("%04d/%02d", (int)Year(date), (int)Month(date));
            return set(s, 0, 0);
        }
        if (yearDiffers)
            return set(Number("%04d", Year(date)), 0, 0);
        return false;
    }
    if (freq == 16) {
        if (!previous || yearDiffers)
            return set(Number("%04d", Year(date)), 0, 0);
        return false;
    }
    return false;
}

void PlaceLabel(std::vector<_tagTimeLineInfo>& labels, bool useLevels, int bar, bool firstInView,
                const TATimeLabelText& text, const TATimeLabelEnv& env)
{
    _tagTimeLineInfo label;
    label.x = env.barToX(bar);
    const int width = env.textWidth(text.text);
    label.rect.top = env.strip.top;
    label.rect.bottom = env.strip.bottom;
    label.rect.left = firstInView ? label.x : label.x - width / 2;
    label.rect.right = label.rect.left + width;
    if (label.rect.right > env.rightEdge)
        return;
    // The labels it overlaps are the last ones kept. It replaces them only
    // when it outranks every one of them; otherwise it is left out.
    size_t keep = labels.size();
    // Nothing is erased until the whole run of overlaps is checked, so a return here leaves the
    // kept labels untouched. A level 1 label over two of level 0 removes both; if one of the two
    // has level 1 as well, the new label is dropped, since equal levels favour the earlier one.
    for (; keep > 0 && Overlap(labels[keep - 1].rect, label.rect, env.minGap); --keep) {
        if (!useLevels || text.level <= labels[keep - 1].level)
            return;
    }
    labels.erase(labels.begin() + keep, labels.end());
    label.bold = text.bold;
    label.level = text.level;
    label.color = LABEL_COLOR;
    label.text = text.text;
    labels.push_back(label);
}

void BuildLabels(const std::vector<TADataUtil::CTAData>& bars, int first, int last, int freq,
                 const FormatDateFn& formatDate, const TATimeLabelEnv& env,
                 std::vector<_tagTimeLineInfo>& labels)
{
    labels.clear();
    if (freq < 1 || freq > 16)
        return;
    const bool levels = FreqHasLevels(freq);
    const TADataUtil::CTAData* previous = nullptr;
    for (int i = std::max(first, 0); i <= last && TAChartLayout::IsBarIndex(i, (int)bars.size()); ++i) {
        TATimeLabelText text;
        if (ChooseText(freq, bars[i], previous, formatDate, text))
            PlaceLabel(labels, levels, i, previous == nullptr, text, env);
        // Moves on even when the bar got no text or its label was dropped, so each comparison is
        // between neighbouring bars. A null previous also tells PlaceLabel that this is the first
        // bar in view.
        previous = &bars[i];
    }
}

void BuildRangeLabels(const std::vector<TADataUtil::CTAData>& bars, int first, int last, int patternFirst,
                      int patternLast, const std::function<CString(UINT id)>& loadText,
                      const TATimeLabelEnv& env, std::vector<_tagTimeLineInfo>& labels)
{
    labels.clear();
    bool firstInView = true;
    for (int i = std::max(first, 0); i <= last && TAChartLayout::IsBarIndex(i, (int)bars.size()); ++i) {
        TATimeLabelText text;
        bool has = false;
        if (i == patternFirst - RANGE_BEFORE_BARS) {
            text.text = loadText(IDS_TA_RANGE_BEFORE_40);
            text.level = 2;
            has = true;
        } else {
            for (int k = 0; k < RANGE_AFTER_COUNT && !has; ++k) {
                // With patternLast 100 the texts fall on bars 120, 140, 160, 180 and 200. The
                // string ids must stay consecutive, as k is added to the first. These labels keep
                // level 0, so none of them can replace the level 2 label before the pattern.
                if (i == patternLast + RANGE_AFTER_STEP * (k + 1)) {
                    text.text = loadText(IDS_TA_RANGE_AFTER_20 + k);
                    has = true;
                }
            }
        }
        if (has)
            PlaceLabel(labels, true, i, firstInView, text, env);
        // Cleared after the first bar whether or not it had a text, so a label on a later bar is
        // centred.
        firstInView = false;
    }
}

} // namespace TATimeLabels
