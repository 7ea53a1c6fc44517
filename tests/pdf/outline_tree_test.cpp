/*
 * Checks the outline tree by itself, with no document around it. Entries go in through the root by
 * level alone; the tree picks the parent, counts descendants and hands out object numbers. A level
 * that has no place to go comes back as null.
 */
#include "pdf/PdfOutline.h"

#include <gtest/gtest.h>

namespace {

TEST(OutlineTree, NewEntriesGoBelowTheLatestEntryOneLevelUp) {
    TBookmark root;
    TBookmark* a = root.AddChild(1);
    TBookmark* b = root.AddChild(2);
    TBookmark* c = root.AddChild(3);
    TBookmark* d = root.AddChild(1);
    TBookmark* e = root.AddChild(2);
    ASSERT_TRUE(a && b && c && d && e);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_EQ(d->Parent(), &root);
    EXPECT_EQ(e->Parent(), d);  // the second 2 goes below the second 1
    EXPECT_EQ(root.CountDescendants(), 5);
    EXPECT_EQ(a->CountDescendants(), 2);
    EXPECT_EQ(c->CountDescendants(), 0);
    EXPECT_EQ(root.AddChild(4), nullptr);  // d's branch has no level 3
    EXPECT_EQ(root.AddChild(3)->Parent(), e);
}

TEST(OutlineTree, LevelsWithoutAnEntryAboveAreRefused) {
    TBookmark root;
    EXPECT_EQ(root.AddChild(2), nullptr);  // a first entry of level 2
    EXPECT_EQ(root.AddChild(0), nullptr);
    ASSERT_NE(root.AddChild(1), nullptr);
    EXPECT_EQ(root.AddChild(3), nullptr);  // 1, 3
    EXPECT_EQ(root.CountDescendants(), 1);
    root.Clear();
    EXPECT_EQ(root.CountDescendants(), 0);
    // Clear also forgets the level 1 entry added above, so level 2 is refused as on a new tree.
    EXPECT_EQ(root.AddChild(2), nullptr);
}

TEST(OutlineTree, NumbersGoInPreOrderAfterTheCounter) {
    TBookmark root;
    TBookmark* a = root.AddChild(1);
    TBookmark* b = root.AddChild(2);
    TBookmark* c = root.AddChild(1);
    std::int32_t counter = 20;
    // The counter holds the last number in use: from 20 the root takes 21, and it ends on 24, the
    // last entry's number.
    root.AssignObjectNumbers(counter);
    EXPECT_EQ(root.ObjectNumber, 21);
    EXPECT_EQ(a->ObjectNumber, 22);
    EXPECT_EQ(b->ObjectNumber, 23);
    EXPECT_EQ(c->ObjectNumber, 24);
    EXPECT_EQ(counter, 24);
}

}  // namespace
