/*
 * Checks when the engine switches scenes, what survives the switch and in what order objects are
 * torn down and built. The fixture registers two scene builders, each making a root object with a
 * lifecycle probe and a controller tagged with the scene's number, and loads the first. The tests
 * ask for a load, step single frames, then compare the active scene, the objects that can be found
 * and the journal. The last two follow lookups by component type across a switch and a replaced
 * object.
 */
#include "Probe.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Stands for a table-wide controller that the game reaches through a static accessor.
class TableController : public Component {
 public:
  int scene = 0;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    for (int scene : {1, 2}) {
      // The number is captured by value because the builder runs when its scene is loaded, which
      // for Scene2 is long after the loop variable is gone.
      engine.RegisterScene(fmt::format("Scene{}", scene), [this, scene](Engine& built) {
        GameObject& root = built.CreateObject(fmt::format("Root{}", scene));
        root.AddComponent<LifecycleProbe>(journal, fmt::format("s{}", scene));
        root.AddComponent<TableController>().scene = scene;
      });
    }
    // Builds Root1 right away, so a test can look up its controller before any frame has run.
    engine.LoadFirstScene("Scene1");
  }

  Journal journal;
  Engine engine;
};

TEST_F(SceneTest, AnImmediateLoadSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
  GameObject& service = engine.CreateObject("WifiNetworkManager");
  service.AddComponent<LifecycleProbe>(journal, "service");
  engine.DontDestroyOnLoad(service);
  // Lets the start-up calls happen in a frame of their own; clearing the journal afterwards leaves
  // only the entries of the switch.
  engine.Step(0.1);
  journal.clear();

  engine.LoadScene("Scene2");
  EXPECT_NE(engine.Find("Root1"), nullptr) << "nothing changes before the end of the frame";
  engine.Step(0.1);

  EXPECT_EQ(engine.ActiveSceneName(), "Scene2");
  EXPECT_EQ(engine.Find("Root1"), nullptr);
  EXPECT_NE(engine.Find("Root2"), nullptr);
  EXPECT_EQ(engine.Find("WifiNetworkManager"), &service);
  // The old scene still gets its full Update, and it is disabled and destroyed before the new one
  // wakes. The service has no teardown entries because it survives, and s2 has no Update yet
  // because it is built after the updates of this frame.
  EXPECT_EQ(journal, (Journal{"s1.Update", "service.Update", "s1.OnDisable", "s1.OnDestroy",
                              "s2.Awake", "s2.OnEnable"}));
}

// Asks for a background load from inside a frame, as the lobby's routines do.
class Loader : public Component {
 public:
  std::shared_ptr<const SceneLoad> load;
  void Update() override {
    // Update runs every frame, so without this check each one would ask for another load and
    // replace the handle the test is watching.
    if (!load) {
      load = GetEngine().LoadSceneAsync("Scene2");
    }
  }
};

TEST_F(SceneTest, ABackgroundLoadLetsTheCurrentSceneRunOneMoreFrame) {
  engine.Step(0.1);
  journal.clear();
  auto load = engine.LoadSceneAsync("Scene2");
  EXPECT_FALSE(load->IsDone());
  engine.Step(0.1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(load->Switched());
  EXPECT_EQ(engine.ActiveSceneName(), "Scene2");
  EXPECT_EQ(journal,
            (Journal{"s1.Update", "s1.OnDisable", "s1.OnDestroy", "s2.Awake", "s2.OnEnable"}));
}

TEST_F(SceneTest, ABackgroundLoadAskedForDuringAFrameCompletesAtTheEndOfTheNext) {
  auto& loader = engine.CreateObject("Loader").AddComponent<Loader>();
  // Without this the loader would be destroyed along with Scene1, and reading loader.load after
  // the switch would use a dead component.
  engine.DontDestroyOnLoad(loader.GetGameObject());
  engine.Step(0.1);  // the loader starts and asks in its first Update
  ASSERT_TRUE(loader.load);
  EXPECT_FALSE(loader.load->IsDone());
  EXPECT_EQ(engine.ActiveSceneName(), "Scene1");
  engine.Step(0.1);
  EXPECT_TRUE(loader.load->IsDone());
  EXPECT_EQ(engine.ActiveSceneName(), "Scene2");
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedAndNothingChanges) {
  engine.LoadScene("NoSuchScene");
  auto load = engine.LoadSceneAsync("NoSuchScene");
  engine.Step(0.1);
  // A refused load counts as done, so code that waits for IsDone does not wait for ever; Switched
  // is what tells success from refusal.
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Switched());
  EXPECT_EQ(engine.ActiveSceneName(), "Scene1");
  EXPECT_NE(engine.Find("Root1"), nullptr);
}

TEST_F(SceneTest, SceneReferencesNeverOutliveTheirScene) {
  TableController* first = engine.SceneReference<TableController>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->scene, 1);
  EXPECT_EQ(engine.SceneReference<TableController>(), first);

  engine.LoadScene("Scene2");
  engine.Step(0.1);
  // The pointer in first is dead by now, as its object went with Scene1, so the lookup has to
  // search again instead of returning what it found before.
  TableController* second = engine.SceneReference<TableController>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->scene, 2);
}

TEST_F(SceneTest, ASceneReferenceIsFoundAgainWhenItsObjectIsReplaced) {
  EXPECT_NE(engine.SceneReference<TableController>(), nullptr);
  engine.Destroy(*engine.Find("Root1"));
  engine.Step(0.1);
  // With no controller left the lookup gives null. That miss is not remembered: the replacement is
  // found as soon as it exists, without a frame in between.
  EXPECT_EQ(engine.SceneReference<TableController>(), nullptr);
  engine.CreateObject("Replacement").AddComponent<TableController>().scene = 7;
  EXPECT_EQ(engine.SceneReference<TableController>()->scene, 7);
}

}  // namespace
}  // namespace engine::testing
