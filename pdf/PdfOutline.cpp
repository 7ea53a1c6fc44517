/*
 * Grows the outline tree while text is written and later prints it as PDF dictionaries. A new
 * entry passes from AddTextBookmark through AddBookmark to AddChild, which finds its place by
 * level. AssignObjectNumbers has to run over the finished tree before WriteOutline, because
 * entries refer to parent, siblings and children by ObjectNumber. Both walk a node first and then
 * its children in order.
 */
#include "pdf/PdfOutline.h"

#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfError.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfMath.h"

#include <algorithm>

TBookmark::TBookmark(TBookmark* parent) : parent_(parent) {}

TBookmark* TBookmark::AddChild(std::int32_t level) {
    if (level < 1) return nullptr;
    TBookmark* node = this;
    // Each step goes down to the newest entry: level 3 from the root takes the last child twice
    // and appends there. A missing step returns null before the tree is changed.
    for (; level > 1; --level) {
        if (node->children_.empty()) return nullptr;
        node = node->children_.back().get();
    }
    node->children_.push_back(std::make_unique<TBookmark>(node));
    return node->children_.back().get();
}

void TBookmark::AssignObjectNumbers(std::int32_t& counter) {
    counter = pdfmath::Add(counter, 1);
    ObjectNumber = counter;
    // With the counter at 10, the root takes 11, its first child 12, that child's own child 13 and
    // the root's second child 14.
    for (const auto& child : children_) child->AssignObjectNumbers(counter);
}

std::int32_t TBookmark::CountDescendants() const {
    std::int32_t count = 0;
    // The 1 is the child itself, which its own count leaves out.
    for (const auto& child : children_) count += child->CountDescendants() + 1;
    return count;
}

TBookmark& TPdfCanvas::AddBookmark(std::int32_t level) {
    TBookmark* const entry = outlineRoot_.AddChild(level);
    if (entry == nullptr) RaiseError(pdfmsg::BadBookmarkLevel);
    // Text written before the first page begins (from OnStart) is drawn on the first page.
    entry->Page = std::max(box_.PageCounter(), std::int32_t{1});
    return *entry;
}

void TPdfCanvas::AddTextBookmark(std::int32_t x, std::int32_t y, const std::string& title, std::int32_t level,
                                 bool open) {
    // An entry belongs to a page of the open document; one made outside it
    // would land in the next document with a page of this one.
    if (box_.Aborted()) return;
    if (!box_.DocumentOpen()) RaiseError(pdfmsg::NotOpened);
    TBookmark& entry = AddBookmark(level);
    entry.Title = title;
    entry.Destination = "/XYZ " + PdfFloatToStr(UnitsToPoints(x)) + " " + PdfFloatToStr(UnitsToPointsY(y)) + " 0";
    entry.Open = open;
}

void TPdfCanvas::WriteOutline(const TBookmark& node, const TBookmark* prev, const TBookmark* next) {
    BeginDictionaryObject();
    if (node.Parent() == nullptr) {
        WriteLine("/Count " + PdfIntToStr(node.CountDescendants()));
    } else {
        WriteLine("/Title " + EncodeText(node.Title, 0));
        // Pages count from 1 and the vector from 0; at() throws for a page that has no object
        // number in it.
        WriteLine("/Dest[" + ObjectRef(pageObjects_.at(static_cast<std::size_t>(node.Page) - 1)) + " " +
                  node.Destination + "]");
        WriteLine("/Parent " + ObjectRef(node.Parent()->ObjectNumber));
        if (prev != nullptr) WriteLine("/Prev " + ObjectRef(prev->ObjectNumber));
        if (next != nullptr) WriteLine("/Next " + ObjectRef(next->ObjectNumber));
        WriteLine("/Count " + PdfIntToStr(node.CountDescendants()));
    }
    const auto& children = node.Children();
    if (!children.empty()) {
        WriteLine("/First " + ObjectRef(children.front()->ObjectNumber));
        WriteLine("/Last " + ObjectRef(children.back()->ObjectNumber));
    }
    EndDictionaryObject();
    // A node does not know its siblings, so its parent passes the neighbours down, null at either
    // end.
    for (std::size_t i = 0; i < children.size(); ++i)
        WriteOutline(*children[i], i > 0 ? children[i - 1].get() : nullptr,
                     i + 1 < children.size() ? children[i + 1].get() : nullptr);
}
