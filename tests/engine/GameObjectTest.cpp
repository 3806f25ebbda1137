/*
 * Follows objects and components through their lives in an Engine: waking, starting, updating,
 * being disabled and being destroyed, along with hierarchy, lookup and transforms. In the
 * lifecycle tests the probes append a line for each hook to a shared journal, so the order of
 * lines is the order of calls. Destroy only requests the end, and a later Step or Advance carries
 * it out. After that plain references dangle, which is why weak handles do the checking.
 */
#include "Probe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::testing {
namespace {

class GameObjectTest : public ::testing::Test {
 protected:
  // Declared before the engine so that it outlives it: probes still alive at teardown write their
  // last lines here.
  Journal journal;
  Engine engine;
};

TEST_F(GameObjectTest, HooksRunInLifecycleOrderAndDestructionWaitsForTheEndOfTheFrame) {
  GameObject& object = engine.CreateObject("probe");
  object.AddComponent<LifecycleProbe>(journal, "p");
  // On an active object Awake and OnEnable run inside AddComponent, before any frame; Start waits
  // for the next Step.
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));

  engine.Step(0.1);
  engine.Step(0.1);
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));

  journal.clear();
  Weak<GameObject> handle(object);
  engine.Destroy(object);
  EXPECT_TRUE(handle) << "destruction is deferred to the end of the frame";
  engine.Step(0.1);
  // A doomed object still gets the Update of the frame in which it dies, and OnDisable comes
  // before OnDestroy.
  EXPECT_EQ(journal, (Journal{"p.Update", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.LiveObjectCount(), 0U);
}

TEST_F(GameObjectTest, ATemplateWakesItsComponentsOnlyOnceTheObjectIsBuilt) {
  struct Configured : Component {
    int value = 0;
    // Starts at -1 so that a component that never woke differs from one that woke too early, which
    // would record 0.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
  };
  // The value is assigned only after AddComponent has returned. If Awake ran inside that call, as
  // it does for a plain active object, it would record 0 instead of 500.
  const Template recipe{"chip",
                        [](GameObject& object) { object.AddComponent<Configured>().value = 500; }};
  GameObject& copy = engine.Instantiate(recipe);
  EXPECT_EQ(copy.Name(), "chip");
  EXPECT_EQ(copy.GetComponent<Configured>()->valueAtAwake, 500);
}

TEST_F(GameObjectTest, AnInactiveObjectWakesAndStartsWhenFirstActivated) {
  GameObject& parent = engine.CreateObject("parent");
  // The parent is hidden before the child exists, so the probe is never part of an active
  // hierarchy and not even Awake may run.
  parent.SetActive(false);
  GameObject& child = engine.CreateObject("child", &parent);
  child.AddComponent<LifecycleProbe>(journal, "c");
  engine.Step(0.1);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());

  // Activation alone brings Awake and OnEnable, the following Step adds Start and Update, and
  // hiding the parent again adds OnDisable at once.
  parent.SetActive(true);
  engine.Step(0.1);
  parent.SetActive(false);
  EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable"}));
}

TEST_F(GameObjectTest, DestroyingAParentDestroysItsChildrenAndEmptiesTheirHandles) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child", &parent);
  auto& probe = child.AddComponent<LifecycleProbe>(journal, "c");
  Weak<LifecycleProbe> component(probe);
  // The delay is half a second: after 0.4 s the child's component is still there, and after 0.6 s
  // it has gone with the parent.
  engine.Destroy(parent, 0.5);
  engine.Advance(0.4);
  EXPECT_TRUE(component);
  engine.Advance(0.2);
  EXPECT_FALSE(component);
  EXPECT_EQ(journal.back(), "c.OnDestroy");
}

TEST_F(GameObjectTest, DestroyingOneComponentKeepsItsObject) {
  GameObject& object = engine.CreateObject("object");
  auto& doomed = object.AddComponent<LifecycleProbe>(journal, "d");
  object.AddComponent<CallProbe>(journal);
  engine.Destroy(doomed);
  engine.Step(0.1);
  EXPECT_EQ(object.GetComponent<LifecycleProbe>(), nullptr);
  EXPECT_NE(object.GetComponent<CallProbe>(), nullptr);
}

TEST_F(GameObjectTest, ChildrenKeepSiblingOrderAndCanBeReordered) {
  GameObject& parent = engine.CreateObject("parent");
  for (const char* name : {"a", "b", "c"}) {
    engine.CreateObject(name, &parent);
  }
  parent.FindChild("c")->SetAsFirstSibling();
  // With "c" at the front the order is already "cab" and "a" has index 1, so this call must leave
  // everything in place.
  parent.FindChild("a")->SetSiblingIndex(1);
  auto names = [&] {
    std::string all;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      all += parent.Child(i).Name();
    }
    return all;
  };
  EXPECT_EQ(names(), "cab");
  parent.FindChild("c")->SetAsLastSibling();
  EXPECT_EQ(names(), "abc");
  EXPECT_EQ(parent.FindChild("b")->SiblingIndex(), 1U);
}

TEST_F(GameObjectTest, FindByNameAndByTypeSeeOnlyActiveObjectsUnlessAsked) {
  GameObject& table = engine.CreateObject("Table");
  GameObject& hidden = engine.CreateObject("AdManager", &table);
  hidden.AddComponent<CallProbe>(journal);
  hidden.SetActive(false);
  EXPECT_EQ(engine.Find("Table"), &table);
  EXPECT_EQ(engine.Find("AdManager"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<CallProbe>(), nullptr);
  // Passing true includes inactive objects; without it the search skips the hidden one, just as
  // Find does.
  EXPECT_NE(engine.FindObjectOfType<CallProbe>(true), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(engine.Find("AdManager"), &hidden);
  EXPECT_EQ(engine.FindObjectsOfType<CallProbe>().size(), 1U);
}

TEST_F(GameObjectTest, WorldPositionsFollowTheChainOfParents) {
  GameObject& seat = engine.CreateObject("seat");
  seat.GetTransform().SetLocalPosition({2.0f, 1.0f, 0.0f});
  seat.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  seat.GetTransform().SetLocalRotation(90.0f);
  GameObject& card = engine.CreateObject("card", &seat);
  card.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});

  // The parent's scale, rotation and position apply in that order: (1, 0) doubles to (2, 0), turns
  // by 90 degrees to (0, 2), and moves by (2, 1) to (2, 3).
  const Vector3 world = card.GetTransform().Position();
  EXPECT_NEAR(world.x, 2.0f, 1e-5f);
  EXPECT_NEAR(world.y, 3.0f, 1e-5f);

  // Setting a world position must undo the same chain: (-2, -1) turned back is (-1, 2), and halved
  // it gives a local position of (-0.5, 1).
  card.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  const Vector3 back = card.GetTransform().Position();
  EXPECT_NEAR(back.x, 0.0f, 1e-5f);
  EXPECT_NEAR(back.y, 0.0f, 1e-5f);

  GameObject& other = engine.CreateObject("other");
  other.GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
  // Changing the parent keeps the world position and recomputes the local one: 0 - 5 gives -5.
  card.SetParent(&other);
  EXPECT_NEAR(card.GetTransform().Position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(card.GetTransform().LocalPosition().x, -5.0f, 1e-5f);
}

TEST_F(GameObjectTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Faulty : Component {
    // The exception has to be caught per hook, because the other object must still get its Update
    // in the same frame.
    void Update() override { throw std::runtime_error("broken"); }
  };
  engine.CreateObject("faulty").AddComponent<Faulty>();
  engine.CreateObject("probe").AddComponent<LifecycleProbe>(journal, "p");
  engine.Step(0.1);
  EXPECT_EQ(journal.back(), "p.Update");
}

TEST_F(GameObjectTest, PauseAndResumeReachActiveComponents) {
  engine.CreateObject("probe").AddComponent<LifecycleProbe>(journal, "p");
  journal.clear();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(journal, (Journal{"p.Pause", "p.Resume"}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// No Step runs here, so both hooks must be called from within SetEnabled itself, and enabling
// again does not repeat Awake.
TEST(ComponentEnableTest, DisablingAComponentCallsOnDisableAndEnablingOnEnable) {
  Journal journal;
  Engine engine;
  auto& probe = engine.CreateObject("probe").AddComponent<LifecycleProbe>(journal, "p");
  journal.clear();
  probe.SetEnabled(false);
  probe.SetEnabled(true);
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "p.OnEnable"}));
}

}  // namespace
}  // namespace engine::testing
