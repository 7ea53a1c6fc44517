/*
 * Wires radio buttons into one exclusive group whose ids are the buttons' positions, so the
 * checked id is the item index, and lets user and program changes meet in one toggle handler that
 * refreshes the tab stop.
 */
#include "output/RadioGroup.h"

#include <algorithm>

RadioGroup::RadioGroup(QGroupBox* box, std::vector<QRadioButton*> items, ControlChange& change)
    : box_(box), items_(std::move(items)), change_(change) {
    for (size_t i = 0; i < items_.size(); ++i) group_.addButton(items_[i], static_cast<int>(i));
    QObject::connect(&group_, &QButtonGroup::idToggled, box_, [this](int, bool checked) {
        UpdateTabStop();
        // Going from item 0 to 1 toggles both buttons; the test runs the handler once, for the
        // button turned on.
        if (checked && onClick_) change_.Run(onClick_);
    });
    UpdateTabStop();
}

void RadioGroup::UpdateTabStop() {
    const int stop = std::max(ItemIndex(), 0);
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setFocusPolicy(static_cast<int>(i) == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::SetFocus() { items_[static_cast<size_t>(std::max(ItemIndex(), 0))]->setFocus(Qt::OtherFocusReason); }

int RadioGroup::ItemIndex() const { return group_.checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, static_cast<int>(items_.size()) - 1);
    // Past this test a negative index means some button is checked, so checkedButton() below is
    // not null.
    if (index == ItemIndex()) return;
    if (index < 0) {
        // No button is chosen: the exclusive group would keep one.
        group_.setExclusive(false);
        group_.checkedButton()->setChecked(false);
        group_.setExclusive(true);
        UpdateTabStop();
        return;
    }
    change_.Make([this, index] { items_[static_cast<size_t>(index)]->setChecked(true); });
}
