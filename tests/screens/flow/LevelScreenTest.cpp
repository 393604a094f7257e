// The level screen: the lock and colours of the level list, the page title,
// the scroll to the next level, stage paging with the stage mark, choosing a
// level, leaving by the menu button or the back key, and the layout at
// several window sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/TableView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "screens/Tags.h"
#include "tests/screens/flow/FlowFixture.h"
#include "tests/support/NamedCase.h"

namespace flowtest {
namespace {

using test_support::PrintTo;

constexpr int kStageMarkTag = 20;
constexpr int kRowCount = 10;

class LevelScreenTest : public FlowTest {
  protected:
    explicit LevelScreenTest(engine::Size window = screens::test::kPhoneSize) : FlowTest(window) {}

    engine::Node* levelScreen() const { return child(StartLayer::kLevelScreenTag); }
    engine::Node* page() const { return child(StartLayer::kStagePageTag); }
    engine::Node* stageMark() const {
        return findPath(levelScreen(), {tags::ScreenGroup::kContainerTag, kStageMarkTag});
    }
    // The level screen's buttons: menu, next stage, previous stage.
    engine::MenuItem* screenButton(std::size_t which) const {
        return buttonsOf(levelScreen()).at(which);
    }
    std::string pageTitle() const {
        engine::Node* container = findPath(page(), {tags::ScreenGroup::kContainerTag});
        return container != nullptr && !container->children().empty()
                   ? textOf(container->children().front().get())
                   : std::string();
    }
    engine::TableView* list() const {
        engine::Node* container = findPath(page(), {tags::ScreenGroup::kContainerTag});
        if (container == nullptr) {
            return nullptr;
        }
        for (const engine::RefPtr<engine::Node>& node : container->children()) {
            if (auto* table = dynamic_cast<engine::TableView*>(node.get())) {
                return table;
            }
        }
        return nullptr;
    }
    // Row `row` as the list's data source builds it.
    engine::RefPtr<engine::TableViewCell> row(int index) const {
        return list()->dataSource()->tableCellAtIndex(*list(), index);
    }
    // The level buttons of a row, by their tags.
    static std::vector<engine::MenuItem*> levelButtons(const engine::TableViewCell& cell) {
        EXPECT_EQ(cell.children().size(), 1u) << "a row holds one button group";
        return cell.children().empty() ? std::vector<engine::MenuItem*>{}
                                       : buttonsOf(cell.children().front().get());
    }
    // The shown level button of `level` (its row must be in view).
    engine::MenuItem* shownLevelButton(int level) const {
        engine::TableViewCell* cell = list()->cellAtIndex(level / 5);
        return cell != nullptr && !cell->children().empty()
                   ? dynamic_cast<engine::MenuItem*>(cell->children().front()->childByTag(level))
                   : nullptr;
    }
};

// ---- lock and colours -------------------------------------------------------------

struct LockCase {
    const char* name;
    std::vector<int> solved;  // solved levels of stage 1, 0-based
    const char* title;
    int scrollRow;
};

std::vector<int> FirstLevels(int count) {
    std::vector<int> levels(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        levels[static_cast<std::size_t>(i)] = i;
    }
    return levels;
}

std::vector<int> WithLevel(std::vector<int> levels, int level) {
    levels.push_back(level);
    return levels;
}

class LevelLockTest : public LevelScreenTest, public testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockTest, ListShowsSolvedNextAndLockedLevels) {
    const LockCase& c = GetParam();
    for (int level : c.solved) {
        player().levelSolved[0][level] = 1;
    }
    const int lastLevel = player().GetLastLevel(0);
    openLevelScreen();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(pageTitle(), c.title);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->dataSource()->numberOfCellsInTableView(*list()), kRowCount);
    // The list scrolls to row (solved + 4) / 5; it and the next level's row
    // must be wholly in view.
    const float top = list()->scrollOffset();
    const float bottom = top + list()->contentSize().height;
    for (const int shownRow : {std::min(c.scrollRow, kRowCount - 1), std::min(lastLevel, 49) / 5}) {
        EXPECT_LE(top, 140.f * static_cast<float>(shownRow)) << "row " << shownRow;
        EXPECT_GE(bottom, 140.f * static_cast<float>(shownRow + 1)) << "row " << shownRow;
    }

    for (int r = 0; r < kRowCount; ++r) {
        engine::RefPtr<engine::TableViewCell> cell = row(r);
        const std::vector<engine::MenuItem*> buttons = levelButtons(*cell);
        ASSERT_EQ(buttons.size(), 5u) << "row " << r;
        for (int i = 0; i < 5; ++i) {
            const int level = 5 * r + i;
            engine::MenuItem& button = *buttons[static_cast<std::size_t>(i)];
            SCOPED_TRACE("level index " + std::to_string(level));
            EXPECT_EQ(button.tag(), level);
            EXPECT_EQ(pictureOf(&button), "cel_12.png");
            EXPECT_FALSE(button.normalFace()->cascadesColor());
            EXPECT_FLOAT_EQ(button.scaleX(), 0.7f);
            engine::Node* lock = iconOf(&button);
            engine::Node* number = button.normalFace()->children().empty()
                                       ? nullptr
                                       : button.normalFace()->children().front().get();
            if (level > lastLevel) {
                EXPECT_FALSE(button.isEnabled());
                EXPECT_EQ(faceColour(&button), Palette(2));
                ASSERT_NE(lock, nullptr);
                EXPECT_EQ(pictureOf(lock), "mark_locker.png");
                EXPECT_FLOAT_EQ(lock->scaleX(), 0.8f);
                EXPECT_EQ(lock->shownColor(), engine::kWhite) << "the tint stops at the face";
            } else {
                EXPECT_TRUE(button.isEnabled());
                const bool solved = player().levelSolved[0][level] != 0;
                EXPECT_EQ(faceColour(&button), Palette(solved ? 2 : 1));
                EXPECT_EQ(lock, nullptr);
                EXPECT_EQ(textOf(number), std::to_string(level + 1));
                ASSERT_NE(number, nullptr);
                EXPECT_EQ(number->shownColor(), engine::kWhite);
                EXPECT_EQ(dynamic_cast<engine::Label*>(number)->fontSize(), 48.f);
                const engine::Size face = button.normalFace()->contentSize();
                EXPECT_EQ(number->position(), engine::Vec2(face.width / 2.f, face.height / 2.f));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Progress, LevelLockTest,
    testing::Values(LockCase{"Fresh", {}, "Easy - 0% completed", 0},
                    LockCase{"SevenSolved", FirstLevels(7), "Easy - 14% completed", 2},
                    LockCase{"SolvedOutOfOrderStaysLocked", WithLevel(FirstLevels(7), 9),
                             "Easy - 14% completed", 2},
                    LockCase{"AllSolved", FirstLevels(50), "Easy - 100% completed", 10}),
    test_support::CaseName{});

TEST_F(LevelScreenTest, RecycledRowsAreEmptiedBeforeTheyAreRefilled) {
    openLevelScreen();
    ASSERT_NE(list(), nullptr);
    list()->setScrollOffset(list()->maxScrollOffset());  // rows leave and come back refilled
    list()->setScrollOffset(0.f);
    for (const engine::RefPtr<engine::TableViewCell>& cell : list()->shownCells()) {
        EXPECT_EQ(levelButtons(*cell).size(), 5u) << "row " << cell->index();
        EXPECT_EQ(levelButtons(*cell).front()->tag(), 5 * cell->index());
    }
}

// ---- paging ----------------------------------------------------------------------

TEST_F(LevelScreenTest, NextAndPreviousSlidePagesAndMoveTheStageMark) {
    openLevelScreen();
    markSounds();
    ASSERT_NE(stageMark(), nullptr);
    EXPECT_FLOAT_EQ(stageMark()->position().x, W() / 2.f - 48.f);
    engine::Node* firstPage = page();

    layer().menuCallbackNextStage(screenButton(1));
    ASSERT_NE(page(), nullptr);
    EXPECT_NE(page(), firstPage);
    EXPECT_EQ(page()->userValue(), 1);
    EXPECT_EQ(page()->position(), engine::Vec2(W(), 0.f)) << "the new page comes from the right";
    EXPECT_EQ(firstPage->tag(), StartLayer::kLeavingTag);
    EXPECT_FLOAT_EQ(stageMark()->position().x, W() / 2.f - 16.f);
    EXPECT_EQ(pageTitle(), "Medium - 0% completed");
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"click.mp3"});
    runSeconds(0.15);
    EXPECT_LT(firstPage->position().x, 0.f) << "the old page leaves to the left";
    runSeconds(0.2);
    EXPECT_EQ(page()->position(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(leavingGroups(), 0) << "the old page removed itself";

    engine::Node* secondPage = page();
    layer().menuCallbackPrevStage(screenButton(2));
    EXPECT_EQ(page()->userValue(), 0);
    EXPECT_EQ(page()->position(), engine::Vec2(-W(), 0.f)) << "the new page comes from the left";
    EXPECT_FLOAT_EQ(stageMark()->position().x, W() / 2.f - 48.f);
    runSeconds(0.15);
    EXPECT_GT(secondPage->position().x, 0.f) << "the old page leaves to the right";
    runSeconds(0.2);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_EQ(countTag(&layer(), StartLayer::kStagePageTag), 1);
}

TEST_F(LevelScreenTest, StageMarkSitsOnEachStage) {
    openLevelScreen();
    const float expected[] = {W() / 2.f - 48.f, W() / 2.f - 16.f, W() / 2.f + 16.f,
                              W() / 2.f + 48.f};
    for (int stage = 1; stage < 4; ++stage) {
        tapNode(screenButton(1));
        EXPECT_EQ(layer().stageIndex, stage);
        EXPECT_FLOAT_EQ(stageMark()->position().x, expected[stage]);
        EXPECT_FLOAT_EQ(stageMark()->position().y, T() + 260.f);
    }
}

TEST_F(LevelScreenTest, PagingStopsQuietlyAtTheFirstAndLastStage) {
    openLevelScreen();
    engine::Node* first = page();
    markSounds();
    tapNode(screenButton(2));  // previous on the first stage
    EXPECT_EQ(layer().stageIndex, 0);
    EXPECT_EQ(page(), first);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_TRUE(soundsSinceMark().empty());

    for (int i = 0; i < 3; ++i) {
        tapNode(screenButton(1));
    }
    runSeconds(0.4);
    engine::Node* last = page();
    markSounds();
    tapNode(screenButton(1));  // next on the last stage
    EXPECT_EQ(layer().stageIndex, 3);
    EXPECT_EQ(page(), last);
    EXPECT_TRUE(soundsSinceMark().empty());
}

TEST_F(LevelScreenTest, StagePagesShowTheirOwnProgress) {
    solveFirst(2, 25);
    openLevelScreen();
    tapNode(screenButton(1));
    tapNode(screenButton(1));
    EXPECT_EQ(pageTitle(), "Hard - 50% completed");
    EXPECT_EQ(list()->userValue(), 2);
    EXPECT_EQ(faceColour(row(5)->children().front()->childByTag(25)), Palette(1));
}

// ---- choosing and leaving -----------------------------------------------------------

TEST_F(LevelScreenTest, ChoosingALevelStartsItsBoardAndSlidesTheScreenOutLeft) {
    solveFirst(1, 5);
    openLevelScreen();
    tapNode(screenButton(1));
    runSeconds(0.4);
    engine::Node* screen = levelScreen();
    engine::Node* stagePage = page();
    markSounds();

    tapNode(shownLevelButton(5));
    EXPECT_EQ(player().curStage, 1);
    EXPECT_EQ(player().curLevel, 5);
    EXPECT_EQ(levelScreen(), nullptr);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(screen->tag(), StartLayer::kLeavingTag);
    EXPECT_EQ(stagePage->tag(), StartLayer::kLeavingTag);
    EXPECT_LT(screen->position().x, 0.f);
    EXPECT_LT(stagePage->position().x, 0.f);
    EXPECT_NE(board(), nullptr);
    EXPECT_NE(menu(StartLayer::kPlayBarTag), nullptr);
    EXPECT_EQ(soundsSinceMark().front(), "click.mp3");
    runSeconds(0.35);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_EQ(textOf(findPath(&layer(), {StartLayer::kPlayBarTag, tags::ScreenGroup::kContainerTag})
                         ->children()
                         .back()
                         .get()),
              "Medium - 6");
}

TEST_F(LevelScreenTest, LockedLevelsCannotBeChosen) {
    openLevelScreen();
    tapNode(shownLevelButton(1));
    EXPECT_EQ(board(), nullptr);
    EXPECT_NE(levelScreen(), nullptr);
}

class LeaveLevelScreenTest : public LevelScreenTest, public testing::WithParamInterface<bool> {};

TEST_P(LeaveLevelScreenTest, MenuButtonAndBackKeyReturnToTheMainMenu) {
    openLevelScreen();
    engine::Node* screen = levelScreen();
    engine::Node* stagePage = page();
    player().curLevel = 7;
    if (GetParam()) {
        pressBack();
    } else {
        tapNode(screenButton(0));
    }
    EXPECT_EQ(levelScreen(), nullptr);
    EXPECT_EQ(screen->tag(), StartLayer::kLeavingTag);
    EXPECT_EQ(stagePage->tag(), StartLayer::kLeavingTag);
    EXPECT_EQ(layer().stageIndex, -1);
    runSeconds(0.15);
    EXPECT_GT(screen->position().x, 0.f) << "the screen leaves to the right";
    EXPECT_GT(stagePage->position().x, 0.f);
    runSeconds(0.2);
    EXPECT_EQ(leavingGroups(), 0);
    engine::Menu* mainMenu = menu(StartLayer::kMainMenuTag);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mainMenu->position(), engine::Vec2(0.f, 0.f));
    EXPECT_TRUE(mainMenu->isEnabled());
    EXPECT_EQ(player().curLevel, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveLevelScreenTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& way) {
                             return way.param ? "BackKey" : "MenuButton";
                         });

// ---- layout -----------------------------------------------------------------------

class LevelLayoutTest : public LevelScreenTest, public testing::WithParamInterface<engine::Size> {
  protected:
    LevelLayoutTest() : LevelScreenTest(GetParam()) {}
};

TEST_P(LevelLayoutTest, ScreenAndPageFollowTheWindow) {
    player().nightMode = true;
    layer().LoadLevelMenu(0);
    EXPECT_EQ(levelScreen()->position(), engine::Vec2(W(), 0.f));
    EXPECT_EQ(page()->position(), engine::Vec2(W(), 0.f));
    runSeconds(0.35);
    EXPECT_EQ(levelScreen()->position(), engine::Vec2(0.f, 0.f));

    engine::Node* container = findPath(levelScreen(), {tags::ScreenGroup::kContainerTag});
    ASSERT_EQ(container->children().size(), 3u);
    engine::Node* logo = container->children()[0].get();
    EXPECT_EQ(pictureOf(logo), "logo.png");
    EXPECT_FLOAT_EQ(logo->scaleX(), 0.8f);
    EXPECT_EQ(logo->position(), engine::Vec2(W() / 2.f, H() - 60.f - T()));
    EXPECT_EQ(pictureOf(container->children()[1].get()), "stage_bar.png");
    EXPECT_EQ(container->children()[1]->position(), engine::Vec2(W() / 2.f, T() + 260.f));
    EXPECT_EQ(pictureOf(stageMark()), "stage_mark.png");
    EXPECT_EQ(stageMark()->position(), engine::Vec2(W() / 2.f - 48.f, T() + 260.f));

    struct Expected {
        const char* icon;
        int palette;
        engine::Vec2 at;
    };
    const Expected buttons[] = {{"btn_menu.png", 3, {60.f, H() - 60.f - T()}},
                                {"btn_next.png", 0, {W() / 2.f + 80.f, T() + 190.f}},
                                {"btn_prev.png", 0, {W() / 2.f - 80.f, T() + 190.f}}};
    ASSERT_EQ(buttonsOf(levelScreen()).size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::MenuItem* button = screenButton(i);
        SCOPED_TRACE(buttons[i].icon);
        EXPECT_EQ(pictureOf(button), "small_button.png");
        EXPECT_EQ(faceColour(button), Palette(buttons[i].palette));
        EXPECT_EQ(pictureOf(iconOf(button)), buttons[i].icon);
        EXPECT_EQ(iconOf(button)->shownColor(), engine::kWhite);
        EXPECT_EQ(button->position(), buttons[i].at);
    }

    engine::Node* title =
        findPath(page(), {tags::ScreenGroup::kContainerTag})->children().front().get();
    EXPECT_EQ(title->position(), engine::Vec2(60.f, H() - 150.f - T()));
    EXPECT_EQ(title->anchorPoint(), engine::Vec2(0.f, 0.5f));
    EXPECT_EQ(title->color(), kNightText);
    EXPECT_EQ(dynamic_cast<engine::Label*>(title)->fontSize(), 40.f);

    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->position(), engine::Vec2(0.f, T() + 300.f));
    EXPECT_EQ(list()->contentSize(), engine::Size(W(), H() - 500.f - 2.f * T()));
    EXPECT_EQ(list()->delegate(), &layer());
    EXPECT_EQ(list()->dataSource()->cellSizeForTable(*list()), engine::Size(W(), 140.f));
    const engine::RefPtr<engine::TableViewCell> firstRow = row(0);
    const std::vector<engine::MenuItem*> levels = levelButtons(*firstRow);
    const float step = static_cast<float>(static_cast<int>(W() / 6.f));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]->position(), engine::Vec2(step * static_cast<float>(i + 1), 70.f));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelLayoutTest,
                         testing::Values(engine::Size{640.f, 1136.f}, engine::Size{640.f, 1386.f},
                                         engine::Size{852.f, 1136.f}));

}  // namespace
}  // namespace flowtest
