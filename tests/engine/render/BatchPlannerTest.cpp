// Draw-call planning: quads join an earlier batch of their texture only when
// nothing drawn in between overlaps them.
#include "engine/render/BatchPlanner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Texture.h"

namespace engine {
namespace {

struct FakeTexture final : Texture {
    int pixelWidth() const override { return 1; }
    int pixelHeight() const override { return 1; }
};

const FakeTexture kA;
const FakeTexture kB;
const FakeTexture kC;

struct Quad {
    const Texture* texture;
    PixelBox box;
};

struct PlanCase {
    const char* name;
    std::vector<Quad> quads;
    std::vector<std::vector<std::size_t>> batches;  // quad indices per batch, in order
};

PixelBox at(float x, float y) {
    return {x, y, x + 10, y + 10};
}

TEST(BatchPlanner, MergesOnlyWhereDrawingOrderCannotShow) {
    const PlanCase cases[] = {
        {"one texture", {{&kA, at(0, 0)}, {&kA, at(0, 0)}, {&kA, at(50, 0)}}, {{0, 1, 2}}},
        {"interleaved apart",
         {{&kA, at(0, 0)}, {&kB, at(50, 0)}, {&kA, at(100, 0)}},
         {{0, 2}, {1}}},
        {"on top of the other texture",
         {{&kA, at(0, 0)}, {&kB, at(50, 0)}, {&kA, at(55, 5)}},
         {{0}, {1}, {2}}},
        {"touching edges do not overlap",
         {{&kA, at(0, 0)}, {&kB, at(10, 0)}, {&kA, at(20, 0)}},
         {{0, 2}, {1}}},
        {"null textures batch like any other",
         {{nullptr, at(0, 0)}, {&kA, at(50, 0)}, {nullptr, at(100, 0)}},
         {{0, 2}, {1}}},
        {"moves past several batches",
         {{&kA, at(0, 0)}, {&kB, at(50, 0)}, {&kC, at(100, 0)}, {&kA, at(150, 0)}},
         {{0, 3}, {1}, {2}}},
        {"blocked by the batch in between, joins the newer one",
         {{&kA, at(0, 0)},
          {&kB, at(50, 0)},
          {&kA, at(55, 0)},
          {&kB, at(200, 0)},
          {&kA, at(300, 0)}},
         {{0}, {1, 3}, {2, 4}}},
        {"buttons with labels",
         {{&kA, at(0, 0)},
          {&kB, at(0, 0)},
          {&kA, at(50, 0)},
          {&kB, at(50, 0)},
          {&kA, at(100, 0)},
          {&kB, at(100, 0)}},
         {{0, 2, 4}, {1, 3, 5}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const Texture*> textures;
        std::vector<PixelBox> boxes;
        for (const Quad& q : c.quads) {
            textures.push_back(q.texture);
            boxes.push_back(q.box);
        }
        BatchPlanner planner;
        planner.plan(textures, boxes);
        std::vector<std::vector<std::size_t>> got;
        for (const BatchPlanner::Batch& batch : planner.batches()) {
            got.push_back(batch.quads);
            for (std::size_t q : batch.quads) {
                EXPECT_EQ(batch.texture, textures[q]);
            }
        }
        EXPECT_EQ(got, c.batches);
    }
}

TEST(BatchPlanner, LooksBackOnlyABoundedNumberOfBatches) {
    // A, then kLookBack + 1 single-quad batches of alternating textures that
    // never overlap, then A again: too far back to join the first batch.
    std::vector<const Texture*> textures{&kA};
    std::vector<PixelBox> boxes{at(0, 0)};
    for (std::size_t i = 0; i <= BatchPlanner::kLookBack; ++i) {
        textures.push_back(i % 2 == 0 ? &kB : &kC);
        // Each overlaps the previous so they cannot merge among themselves.
        boxes.push_back(at(100.f + static_cast<float>(i) * 5.f, 0));
    }
    textures.push_back(&kA);
    boxes.push_back(at(0, 50));
    BatchPlanner planner;
    planner.plan(textures, boxes);
    EXPECT_EQ(planner.batches().size(), BatchPlanner::kLookBack + 3);
    EXPECT_EQ(planner.batches().back().texture, &kA);

    // Replanning reuses the planner without leftovers.
    planner.plan(std::vector<const Texture*>{&kB}, std::vector<PixelBox>{at(0, 0)});
    ASSERT_EQ(planner.batches().size(), 1u);
    EXPECT_EQ(planner.batches()[0].quads, (std::vector<std::size_t>{0}));
}

}  // namespace
}  // namespace engine
