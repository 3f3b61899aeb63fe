// The quote title bar of a K-line pane: the symbol caption with the bar
// frequency, the date, close and mark, volume and change of the newest bar.
// Everything is read again on each paint from the pane's bars and record.
// The caption opens the symbol in the host, shows the host's symbol menu and
// hands the symbol over.
#pragma once

#include "QuoteTitleWnd.h"
#include "TASymbolCaption.h"

class CFontRef;
class CTAWnd;

class CTAQuoteTitleWnd : public CQuoteTitleWnd {
    DECLARE_DYNCREATE(CTAQuoteTitleWnd)
public:
    // Item ids.
    enum {
        ITEM_CAPTION = 2,
        ITEM_DATE = 47,
        ITEM_PRICE = 48,
        ITEM_VOLUME = 51,
        ITEM_CHANGE = 78,
    };

    CTAQuoteTitleWnd() = default;

    void UpdateStock() override;
    void DrawTitle(CDC* pDC) override;

    // The pane that embeds the bar; null when its parent is none.
    CTAWnd* GetPane() const;
    const RECT& GetCaptionRect() const { return m_caption.m_rect; }
    int IsCaptionHovered() const { return m_caption.m_bHover; }
    // The mark cell drawn by the last paint; empty when none was drawn.
    const RECT& GetMarkRect() const { return m_rcMark; }
    // The price text's rectangle of the last paint.
    const RECT& GetPriceRect() const { return m_rcPrice; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnCommandSendSymbol();
    DECLARE_MESSAGE_MAP()

private:
    struct DrawContext;
    // Each draws its item at ctx's left edge and answers the item's right edge.
    int DrawCaption(DrawContext& ctx);
    int DrawDate(DrawContext& ctx);
    int DrawPrice(DrawContext& ctx);
    int DrawVolume(DrawContext& ctx);
    int DrawChange(DrawContext& ctx);
    // One line of text at left, as wide as the text but within the line;
    // answers its rectangle.
    RECT DrawItemText(DrawContext& ctx, int left, const CString& text, CFontRef* pFont, COLORREF color,
                      COLORREF fill = CLR_INVALID);

    CTASymbolCaption m_caption;
    RECT m_rcMark = {0, 0, 0, 0};
    RECT m_rcPrice = {0, 0, 0, 0};
};
