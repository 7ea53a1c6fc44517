#pragma once
// The document outline: a tree of entries, each with a title and a
// destination on a page. The root has no title; its children are the
// entries of level 1.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBookmark {
public:
    // A node below parent; none for the root. Entries are made by AddChild.
    explicit TBookmark(TBookmark* parent = nullptr);
    TBookmark(const TBookmark&) = delete;
    TBookmark& operator=(const TBookmark&) = delete;

    // A new entry `level` levels below this node: level 1 a new last child,
    // a higher level below the last child, and so on. Null when the branch has
    // no entry at a level on the way.
    TBookmark* AddChild(std::int32_t level);
    // Frees all children.
    void Clear() { children_.clear(); }
    // This node takes the next number (counter is advanced), then each child in order.
    void AssignObjectNumbers(std::int32_t& counter);
    // The number of all entries below this node.
    std::int32_t CountDescendants() const;

    TBookmark* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<TBookmark>>& Children() const { return children_; }

    std::string Title;
    std::string Destination;  // "/XYZ x y 0"
    std::int32_t ObjectNumber = 0;
    std::int32_t Page = 0;    // counted from 1
    bool Open = true;

private:
    TBookmark* parent_;
    std::vector<std::unique_ptr<TBookmark>> children_;
};
