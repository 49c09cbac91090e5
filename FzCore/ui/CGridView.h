#pragma once
#include "FzCore/ui/CView.h"

namespace GEngine {

class CBaseAdapter;

// Cells in rows and columns, made and refilled by an adapter at every layout of the
// grid. Cells are reused: the grid keeps the cells it made, refills them first and
// makes new ones only for the rest; cells beyond the count are hidden, and all of
// them go when the count drops to 0. Every cell sits on the grid pitch of the first
// cell's size plus the spacing.
class CGridView : public CView {
public:
    CGridView();
    ~CGridView() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    // PrepareViews(), then the view's layout.
    void requestLayout(bool withBrothers) override;

    // Owns the adapter; the old one is deleted (after the running UI pass).
    void setAdapter(CBaseAdapter* adapter);
    CBaseAdapter* getAdapter() const { return m_pAdapter; }
    // Values below 1 count as 1.
    void setNumColumns(int columns);
    void setHorizontalSpace(int space);
    void setVerticalSpace(int space);
    void setPadding(int left, int right, int top, int fourth);
    // The cells are refilled at the next layout.
    void updateByAdapter() { setLayoutPending(true); }

    int getNumColumns() const { return m_columns; }
    int getHorizontalSpace() const { return m_hSpace; }
    int getVerticalSpace() const { return m_vSpace; }
    int getPaddingLeft() const { return m_padLeft; }
    int getPaddingRight() const { return m_padRight; }
    int getPaddingTop() const { return m_padTop; }

    // Asks the adapter for the cells and places them.
    void PrepareViews();

private:
    CBaseAdapter* m_pAdapter;
    int m_columns;
    int m_hSpace;
    int m_vSpace;
    int m_padLeft;
    int m_padRight;
    int m_padTop;
    int m_padFourth;
};

} // namespace GEngine
