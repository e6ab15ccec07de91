/*
 * Drives the one-button message pop-up through its manager on the loaded menu scene.
 * ShowMessagePopUp takes a text and an action and returns the pop-up, which the manager remembers
 * as the current one. Accepting closes it and then runs the action; DismissPopUp closes the
 * current one without the action. Destruction is deferred, so the tests run a frame before they
 * check that an object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tests/MenuWorld.h"
#include "menus/CustomPopUpsMNG.h"
#include "menus/MessagePopUp.h"

namespace {

constexpr const char* kAccept =
    "2UI_Popups/Camera/Anchor/PopUps/CustomPopUps/MessagePopUp/Container_Message/Button_Accept";
constexpr const char* kMessage =
    "2UI_Popups/Camera/Anchor/PopUps/CustomPopUps/MessagePopUp/Container_Message/Label_Message";

class MessagePopUps : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadMenu();
    popUps = CustomPopUpsMNG::Instance();
    ASSERT_NE(popUps, nullptr);
  }
  MenuWorld menu;
  CustomPopUpsMNG* popUps = nullptr;
};

TEST_F(MessagePopUps, AcceptClosesThePopUpBeforeTheCallersAction) {
  // The action notes what the manager remembers at the moment it runs, which makes the order of
  // closing and calling visible.
  std::vector<std::string> seen;
  MessagePopUp* popUp = popUps->ShowMessagePopUp(
      "Daily videos used up", [&] { seen.push_back(popUps->CurrentPopUp() ? "still current" : "closed"); });
  ASSERT_NE(popUp, nullptr);
  menu.world.Frame();
  EXPECT_EQ(menu.world.ShownText(kMessage), "Daily videos used up");
  ASSERT_TRUE(menu.world.Tap(kAccept));
  EXPECT_EQ(seen, std::vector<std::string>{"closed"});
  menu.world.Frame();
  EXPECT_EQ(menu.world.GetEngine().Find(kAccept), nullptr);
}

// A second pop-up never orphans the first: each one closes itself and its action runs once.
TEST_F(MessagePopUps, TwoAtOnceEachCloseThemselves) {
  int first = 0;
  int second = 0;
  MessagePopUp* a = popUps->ShowMessagePopUp("first", [&] { ++first; });
  MessagePopUp* b = popUps->ShowMessagePopUp("second", [&] { ++second; });
  ASSERT_TRUE(a && b);
  // Handles turn empty when their object is destroyed, whereas the raw pointers a and b would
  // dangle after the frame that removes it.
  platform::Handle<MessagePopUp> aHandle(a), bHandle(b);
  platform::UIButton* aAccept = a->AcceptButton();
  aAccept->Click();
  aAccept->Click();  // a second press before the deferred destruction lands
  EXPECT_EQ(first, 1);
  EXPECT_EQ(popUps->CurrentPopUp(), b) << "closing the first leaves the second remembered";
  menu.world.Frame();
  EXPECT_FALSE(aHandle);
  ASSERT_TRUE(bHandle);
  ASSERT_TRUE(menu.world.Tap(kAccept)) << "the second is still on screen and can be accepted";
  menu.world.Frame();
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(bHandle);
  EXPECT_EQ(popUps->CurrentPopUp(), nullptr);
}

TEST_F(MessagePopUps, DismissClosesTheCurrentOneWithoutItsAction) {
  int accepted = 0;
  platform::Handle<MessagePopUp> shown(popUps->ShowMessagePopUp("league prize", [&] { ++accepted; }));
  popUps->DismissPopUp();
  menu.world.Frame();
  EXPECT_FALSE(shown);
  EXPECT_EQ(accepted, 0);
  popUps->DismissPopUp();  // nothing left to close
}

}  // namespace
