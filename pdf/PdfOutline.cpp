#include "pdf/PdfOutline.h"

#include "pdf/PdfMath.h"

TBookmark::TBookmark(TBookmark* parent) : parent_(parent) {}

TBookmark* TBookmark::AddChild(std::int32_t level) {
    if (level < 1) return nullptr;
    TBookmark* node = this;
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
    for (const auto& child : children_) child->AssignObjectNumbers(counter);
}

std::int32_t TBookmark::CountDescendants() const {
    std::int32_t count = 0;
    for (const auto& child : children_) count += child->CountDescendants() + 1;
    return count;
}
