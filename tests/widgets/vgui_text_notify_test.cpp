// Text notices: a text shown at once, and delayed texts that hold the notice up while they wait.
// Frames are 0.25 s; the show clip lasts 0.5 s, the hide clip 0.25 s.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_mesh.hpp"
#include "tests/widgets/popup_scene.hpp"
#include "widgets/vgui_label.hpp"
#include "widgets/vgui_text_notify.hpp"

namespace popup_test {
namespace {

using nlohmann::json;

class Notices : public PopupScene {
 protected:
  void LoadNotice(json fields = json::object()) {
    fields["label"] = {{"ref", "text"}, {"component", "VGUILabel"}};
    LoadPopup(fields, "VGUITextNotify");
  }
  VGUITextNotify& notice() { return Get<VGUITextNotify>("Popup"); }
  std::string Shown() { return Get<engine::TextMesh>("Text").text; }
};

TEST_F(Notices, ShowTextSetsTheLabelAndShowsAtOnce) {
  LoadNotice();
  notice().ShowText("Go");
  EXPECT_EQ(Shown(), "Go");
  EXPECT_TRUE(notice().IsVisible());
  EXPECT_TRUE(notice().shown);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kShowName));
}

TEST_F(Notices, ShowTextAfterActivatesAtOnceAndShowsTheTextWhenItsTimeComes) {
  LoadNotice();
  notice().ShowTextAfter(2.0f, "Later");
  EXPECT_TRUE(notice().IsVisible());
  EXPECT_TRUE(Object("Text").active());
  EXPECT_FALSE(notice().shown);
  EXPECT_EQ(notice().holdCount, 1);
  Frames(7);  // 1.75
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(notice().shown);
  Frames(1);  // 2.0
  EXPECT_EQ(Shown(), "Later");
  EXPECT_TRUE(notice().shown);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kShowName));
  EXPECT_EQ(notice().holdCount, 0);
}

// "A" is due at 1.0 s and its hide at 2.0 s (displayTime 0.5), while "B", called at 0.5 s, still waits
// until 2.5 s: the hide plays its clip but the notice stays up, and "B" comes in its turn.
TEST_F(Notices, OverlappingDelayedTextsEachShowAtTheirTimeAndHoldTheNoticeMeanwhile) {
  LoadNotice({{"displayTime", 0.5}});
  notice().ShowTextAfter(1.0f, "A");
  Frames(2);  // 0.5
  notice().ShowTextAfter(2.0f, "B");
  EXPECT_EQ(notice().holdCount, 2);
  Frames(2);  // 1.0
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(notice().holdCount, 1);
  Frames(4);  // 2.0: the held hide
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kHideName));
  EXPECT_FALSE(notice().ready);
  EXPECT_TRUE(notice().shown);
  EXPECT_TRUE(notice().IsVisible());
  Frames(2);  // 2.5
  EXPECT_EQ(Shown(), "B");
  EXPECT_EQ(notice().holdCount, 0);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kShowName));
  Frames(5);  // 3.75: B's hide at 3.5 is no longer held
  EXPECT_FALSE(notice().IsVisible());
  EXPECT_FALSE(notice().shown);
}

TEST_F(Notices, ATapDuringTheWaitPlaysTheHideClipButLeavesTheNoticeUp) {
  LoadNotice();
  notice().ShowText("A");
  Frames(2);  // 0.5: in
  notice().ShowTextAfter(2.0f, "B");
  EXPECT_FALSE(notice().IsInvoking(VGUIPopup::kHideName));
  Touches("0.6 down 240 160\n0.9 up 240 160\n");
  Frames(1);  // 0.75: the tap
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kHideName));
  EXPECT_FALSE(notice().ready);
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_TRUE(notice().IsVisible()) << "frame " << frame;
    Frames(1);
  }
  EXPECT_EQ(Shown(), "A");
  Frames(1);  // 2.5
  EXPECT_EQ(Shown(), "B");
  EXPECT_TRUE(notice().shown);
}

// Kept as the game has always behaved: hiding the notice while a text waits ends that wait with its
// hold still raised, and from then on a hide leaves the notice active.
TEST_F(Notices, ANoticeHiddenDuringTheWaitKeepsItsHold) {
  LoadNotice();
  notice().ShowTextAfter(1.0f, "Lost");
  notice().Hide();
  Frames(8);  // 2.0
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(notice().holdCount, 1);
  notice().ShowText("Stuck");
  Frames(8);  // 4.0: well after its hide at 3.5
  EXPECT_TRUE(notice().IsVisible());
}

}  // namespace
}  // namespace popup_test
