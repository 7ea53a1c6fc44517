/*
 * Checks which scroll codes a reporter on a text view's vertical bar gives for clicks, drags, menu
 * commands and scrolling done by other means. The fixture shows a long view and attaches a
 * reporter whose callback stores each code with the top line at that moment. A test works the bar,
 * then calls Seen(), which hands over the list and empties it, so each comparison covers only what
 * happened since the one before.
 */
#include "platform/qt/VScrollReporter.h"

#include "tests/common/TestApp.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>

#include <utility>
#include <vector>

using platform::VScrollReporter;
namespace code = platform::scrollcode;

namespace {

// A view of 500 lines and the codes it reports, each with the view's top line
// at the moment it was reported.
class ScrollReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStringList lines;
        for (int i = 0; i < 500; ++i) lines << QString("line %1").arg(i);
        view_.setPlainText(lines.join('\n'));
        // Without wrapping one line of text is one step of the bar, so the bar's value and the
        // number of the top block can be compared directly.
        view_.setLineWrapMode(QPlainTextEdit::NoWrap);
        view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view_.resize(300, 200);
        view_.show();
        // The bar needs its final size and range before Part() can tell where to click.
        QApplication::processEvents();
        auto* reporter = new VScrollReporter(Bar());
        // The top line is read inside the callback, which lets the tests see whether the view had
        // already moved when the code came.
        reporter->SetOnScrollCode([this](int c) { seen_.emplace_back(c, TopLine()); });
    }

    QScrollBar* Bar() { return view_.verticalScrollBar(); }
    int TopLine() { return view_.cursorForPosition(QPoint(2, 2)).blockNumber(); }

    // Asks the style where a part of the bar lies, using the same kind of option the bar itself
    // draws with. The thumb and the page areas move with the value, so the rectangle holds only
    // until the next scroll and is worked out afresh for each click.
    QRect Part(QStyle::SubControl part) {
        QStyleOptionSlider opt;
        opt.initFrom(Bar());
        opt.subControls = QStyle::SC_All;
        opt.orientation = Qt::Vertical;
        opt.minimum = Bar()->minimum();
        opt.maximum = Bar()->maximum();
        opt.sliderPosition = Bar()->sliderPosition();
        opt.sliderValue = Bar()->value();
        opt.singleStep = Bar()->singleStep();
        opt.pageStep = Bar()->pageStep();
        return Bar()->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, Bar());
    }

    void Click(QStyle::SubControl part) {
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, Part(part).center());
        QApplication::processEvents();
    }

    // Pending events are handled first, so that codes still on their way are in the list that is
    // returned.
    std::vector<std::pair<int, int>> Seen() {
        QApplication::processEvents();
        return std::exchange(seen_, {});
    }

    // Members are built in the order they are declared: the application must stand before view_,
    // as no widget can be created without it.
    QApplication& app_ = TestApp();
    QPlainTextEdit view_;
    std::vector<std::pair<int, int>> seen_;
};

using Codes = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(ScrollReporterTest, ArrowAndTrackClicksReportTheStepThenTheEnd) {
    Click(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(Seen(), (Codes{{code::LineDown, 1}, {code::EndScroll, 1}}));
    Click(QStyle::SC_ScrollBarAddLine);
    Click(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(Seen(), (Codes{{code::LineDown, 2}, {code::EndScroll, 2}, {code::LineUp, 1}, {code::EndScroll, 1}}));

    Click(QStyle::SC_ScrollBarAddPage);
    // How far a page goes depends on the height of the font, so the expected line is taken from
    // the bar and only bounded roughly.
    const int paged = Bar()->value();
    EXPECT_GT(paged, 10);
    EXPECT_EQ(Seen(), (Codes{{code::PageDown, paged}, {code::EndScroll, paged}}));
    Click(QStyle::SC_ScrollBarSubPage);
    const int back = Bar()->value();
    EXPECT_LT(back, paged);
    EXPECT_EQ(Seen(), (Codes{{code::PageUp, back}, {code::EndScroll, back}}));
    // At the top an arrow still reports, though nothing moves.
    Bar()->setValue(0);
    Click(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(Seen(), (Codes{{code::LineUp, 0}, {code::EndScroll, 0}}));
}

TEST_F(ScrollReporterTest, DraggingTheThumbTracksEachMoveThenReportsItsPosition) {
    const QPoint start = Part(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(Bar(), Qt::LeftButton, {}, start);
    for (int dy : {10, 20, 30}) {
        QTest::mouseMove(Bar(), start + QPoint(0, dy));
        QApplication::processEvents();
    }
    // Released where the last move ended, so the final position equals the last tracked one. Three
    // moves, the position and the end make the five codes.
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, start + QPoint(0, 30));
    const auto seen = Seen();
    ASSERT_EQ(seen.size(), 5u);
    int previous = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].first, code::ThumbTrack);
        // Starting from 0, a code sent ahead of the scroll would carry 0 at the first move and
        // fail here.
        EXPECT_GT(seen[i].second, previous) << "the view has moved when the code arrives";
        previous = seen[i].second;
    }
    EXPECT_EQ(seen[3], std::make_pair(code::ThumbPosition, previous));
    EXPECT_EQ(seen[4], std::make_pair(code::EndScroll, previous));
    EXPECT_EQ(TopLine(), Bar()->value());
}

TEST_F(ScrollReporterTest, TopAndBottomCommandsReportTheirCodes) {
    // The bar's context menu runs these actions.
    Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
    // The bar's maximum is the top line of the last page, not the last line of the text.
    const int bottom = Bar()->maximum();
    EXPECT_EQ(Seen(), (Codes{{code::Bottom, bottom}, {code::EndScroll, bottom}}));
    Bar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Seen(), (Codes{{code::Top, 0}, {code::EndScroll, 0}}));
}

// A right click on the bar opens its menu (at the press, as on X11); each
// command of it reports its code and the end of the scroll at once.
TEST_F(ScrollReporterTest, TheBarsContextMenuReportsEachCommandThenTheEnd) {
    // Opening the menu holds up the press until the menu closes, so the choice is queued
    // beforehand and runs in the menu's own event loop.
    auto choose = [this](const QString& item) {
        QTimer::singleShot(0, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                if (a->text() == item) return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            // Reached only when no item has that text; closing the menu lets the waiting press
            // return.
            ADD_FAILURE() << "no item " << item.toStdString();
            menu->close();
        });
        const QPoint at = Bar()->mapTo(&view_, Part(QStyle::SC_ScrollBarAddPage).center() + QPoint(0, 20));
        // Qt makes the context menu event from mouse events that arrive at the window; a press
        // sent straight to the bar would open no menu.
        QTest::mousePress(view_.windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view_.windowHandle(), Qt::RightButton, {}, at);
    };
    choose("Scroll here");
    const int here = Bar()->value();
    EXPECT_GT(here, 10);
    EXPECT_EQ(Seen(), (Codes{{code::ThumbPosition, here}, {code::EndScroll, here}}));
    choose("Page down");
    const int paged = Bar()->value();
    EXPECT_GT(paged, here);
    EXPECT_EQ(Seen(), (Codes{{code::PageDown, paged}, {code::EndScroll, paged}}));
    choose("Top");
    EXPECT_EQ(Seen(), (Codes{{code::Top, 0}, {code::EndScroll, 0}}));
    // The left button alone marks a step that ends at its release.
    Click(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(Seen(), (Codes{{code::LineDown, 1}, {code::EndScroll, 1}}));
}

TEST_F(ScrollReporterTest, ScrollingThatIsNotTheUsersBarReportsNothing) {
    Bar()->setValue(40);
    QTextCursor cursor(view_.document()->findBlockByNumber(300));
    view_.setTextCursor(cursor);
    view_.ensureCursorVisible();
    // An angle of -120 is one notch of the wheel towards the end of the text.
    QWheelEvent wheel(QPointF(50, 50), view_.viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // Taken just before the wheel event, to prove that the silence checked below does not come
    // from a view that stood still.
    const int before = TopLine();
    QApplication::sendEvent(view_.viewport(), &wheel);
    EXPECT_NE(TopLine(), before) << "the wheel did scroll";
    EXPECT_EQ(Seen(), Codes{});
}
