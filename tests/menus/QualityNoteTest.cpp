// The settings' note on the quality levels shows exactly where the window said the levels change
// only the draw distance.
#include "menus/QualityNote.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GraphicsInfo.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

TEST(QualityNote, ShowsWithTheSettingsOnlyWhereTheLevelsDifferInDrawDistanceAlone) {
  struct Case {
    const char* machine;
    bool told;       // a window told the run what its renderer does
    bool cpuOnly;    // ... and that the levels differ only in draw distance
    bool noteShown;
  };
  for (const Case& c : {Case{"no window", false, false, false}, Case{"a graphics card", true, false, false},
                        Case{"a software renderer", true, true, true}}) {
    SCOPED_TRACE(c.machine);
    ProgressStore store;
    Engine engine{store, 1};
    GraphicsInfo graphics{c.cpuOnly};
    if (c.told) engine.Services().Set<GraphicsInfo>(&graphics);
    GameObject* note = nullptr;
    GameObject* settings = nullptr;
    engine.AddScene("MainMenu", [&](Engine& e) {
      settings = e.CreateObject("Settings");
      note = e.CreateObject("Note");
      settings->AddComponent<QualityNote>()->Note = note;
      settings->SetActive(false);
    });
    engine.StartScene(0);
    engine.Step(1.0f / 60.0f);
    settings->SetActive(true);
    EXPECT_EQ(note->ActiveSelf(), c.noteShown);
  }
}

}  // namespace
}  // namespace fh
