/*
 * Holds the bars of a K-line design in an array and edits them by index, and turns them into the
 * text form and back. ParseData and FormatData build their result aside and hand it over only when
 * every price was good, so a failure keeps the old contents. The column limit is stored here but
 * not enforced by the editing methods.
 */
#include "KDesignObj.h"

#include <StrUtil.h>

#include <algorithm>
#include <cmath>

#include "KSetting.h"

IMPLEMENT_DYNCREATE(CKDesignObj, CBasePatternDesignObj)

CKDesignObj::CKDesignObj()
{
    CKSetting setting;
    m_nMaxBarCount = setting.GetColumns();
}

void CKDesignObj::InitFromSetting(CBasePatternSetting* setting)
{
    // A setting of another class leaves both the bars and the stored maximum as they were.
    if (!setting || !setting->IsKindOf(RUNTIME_CLASS(CKSetting)))
        return;
    m_bars.RemoveAll();
    m_bars.FreeExtra();
    m_nMaxBarCount = setting->GetColumns();
}

BOOL CKDesignObj::ParseData(const _tagPatternContent& content)
{
    CString rest = content.Data;
    int count = 0;
    if (!SplitPatternHead(rest, count))
        return FALSE;
    // Collected apart from m_bars, so that a bad price halfway keeps the present design. The space
    // reserved is bounded by the text as well as the count: a head claiming 1000000 bars before 20
    // characters reserves 20 / 7 + 1 = 3.
    CArray<KData, const KData&> bars;
    // A group with an empty field is skipped yet counts as one of the bars;
    // the loop ends when the text does.
    // A bar takes at least seven characters: room for them all at once.
    bars.SetSize(0, std::max(1, std::min(count, rest.GetLength() / 7 + 1)));
    int position = 0;
    for (int i = 0; i < count && position < rest.GetLength(); ++i) {
        CString fields[4];
        bool complete = true;
        for (CString& field : fields) {
            CStrUtil::GetNextField(rest, position, field, ',');
            complete = complete && !field.IsEmpty();
        }
        double prices[4] = {0.0, 0.0, 0.0, 0.0};
        for (int f = 0; f < 4; ++f) {
            // An empty field only drops its group, but a field that is filled and unreadable, even
            // one of blanks alone, refuses the whole text.
            if (!fields[f].IsEmpty() && !ParsePatternValue(fields[f], prices[f]))
                return FALSE;
        }
        // The text does not store the kind, so it is derived again. Prices are written with two
        // decimals: a rising bar from 50.001 to 50.004 comes back as 50.00 and 50.00, a flat one.
        if (complete)
            bars.Add(KData(KindFromPrices(prices[0], prices[3]), prices[0], prices[1], prices[2], prices[3]));
    }
    m_bars.Copy(bars);
    return TRUE;
}

BOOL CKDesignObj::FormatData(_tagPatternContent& content)
{
    CString text;
    text.Format("%d:", GetBarCount());
    for (int i = 0; i < GetBarCount(); ++i) {
        const KData& bar = m_bars[i];
        const double prices[4] = {bar.open, bar.high, bar.low, bar.close};
        for (int f = 0; f < 4; ++f) {
            // The reader refuses what is not a number; never write it.
            if (!std::isfinite(prices[f]))
                return FALSE;
            if (i > 0 || f > 0)
                text += ',';
            text += FormatPatternValue(prices[f]);
        }
    }
    content.Data = text;
    content.kind = PATTERN_KIND_K;
    return TRUE;
}

int CKDesignObj::GetValidPointCount(CBasePatternSetting*)
{
    return GetBarCount();
}

KData CKDesignObj::GetPresetBar(int kind)
{
    switch (kind) {
    case KBAR_KIND_RISE:
        return KData(KBAR_KIND_RISE, 40, 65, 35, 60);
    case KBAR_KIND_FALL:
        return KData(KBAR_KIND_FALL, 60, 65, 35, 40);
    case KBAR_KIND_FLAT:
        return KData(KBAR_KIND_FLAT, 50, 65, 35, 50);
    default:
        return KData();
    }
}

BOOL CKDesignObj::InsertBar(int kind, int after, int* newIndex)
{
    int at;
    if (after == -1)
        at = GetBarCount();
    else if (IsIndex(after))
        at = after + 1;
    else
        return FALSE;
    // An unknown kind is not refused; it inserts an unset bar.
    m_bars.InsertAt(at, GetPresetBar(kind));
    if (newIndex)
        *newIndex = at;
    return TRUE;
}

BOOL CKDesignObj::SetBar(int index, int kind, double open, double high, double low, double close)
{
    if (!IsIndex(index))
        return FALSE;
    m_bars[index] = KData(kind, open, high, low, close);
    return TRUE;
}

void CKDesignObj::PutBar(int index, int kind, double open, double high, double low, double close)
{
    if (index < 0)
        return;
    m_bars.SetAtGrow(index, KData(kind, open, high, low, close));
}

BOOL CKDesignObj::DeleteBar(int* index)
{
    if (!index)
        return FALSE;
    if (!IsIndex(*index)) {
        *index = -1;
        return FALSE;
    }
    m_bars.RemoveAt(*index);
    // The index now names the bar that followed the removed one. Only removing the last bar needs
    // a correction: with four bars, deleting index 3 gives 2.
    if (GetBarCount() == 0)
        *index = -1;
    else if (*index >= GetBarCount())
        *index = GetBarCount() - 1;
    return TRUE;
}

BOOL CKDesignObj::MoveBar(int dest, int* index)
{
    if (!index || dest < -1 || dest >= GetBarCount() || !IsIndex(*index))
        return FALSE;
    KData bar = m_bars[*index];
    // Taking the bar out shifts those after it one place left. With A B C D, moving D (3) behind A
    // (0) inserts at 1 and gives A D B C; moving A (0) behind C (2) inserts at 2, since C has
    // slipped to 1, and gives B C A D.
    int at = dest < *index ? dest + 1 : dest;
    m_bars.RemoveAt(*index);
    m_bars.InsertAt(at, bar);
    *index = at;
    return TRUE;
}

KData CKDesignObj::GetBar(int index) const
{
    if (!IsIndex(index))
        return KData(KBAR_KIND_NONE, 0.0, 0.0, 0.0, 0.0);
    return m_bars[index];
}
