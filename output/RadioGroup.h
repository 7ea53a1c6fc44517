#pragma once
// A group of radio buttons that behaves as one control with a chosen item:
// ItemIndex is the index of the checked button, -1 for none. Its click
// handler runs whenever the chosen item changes to a button, whether the
// user or the program changed it; a click on the chosen button changes
// nothing and runs nothing. The group is one stop of the Tab key: its
// chosen button (the first when none is chosen); the arrow keys move within.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <functional>
#include <vector>

#include "output/ControlChange.h"

class RadioGroup {
public:
    RadioGroup(QGroupBox* box, std::vector<QRadioButton*> items, ControlChange& change);

    QGroupBox* Box() const { return box_; }
    QRadioButton* Item(int index) const { return items_[static_cast<size_t>(index)]; }
    int ItemIndex() const;
    // Kept within -1 and the last item: above chooses the last, below -1
    // chooses none.
    void SetItemIndex(int index);
    void SetOnClick(std::function<void()> f) { onClick_ = std::move(f); }
    // Gives the keyboard focus to the group: to its chosen button (the first
    // when none is chosen).
    void SetFocus();

private:
    void UpdateTabStop();

    QGroupBox* box_;
    std::vector<QRadioButton*> items_;
    QButtonGroup group_;
    ControlChange& change_;
    std::function<void()> onClick_;
};
