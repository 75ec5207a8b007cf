// A clip made a stretch at a time is the clip made at once, whatever the stretches: each ground's
// long beds (one program a channel, the insects' mix of several, the river's mono), in slices of
// odd sizes, and a short clip made in its first step.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AmbienceClips.h"
#include "audio/ClipJob.h"
#include "audio/SoundSynth.h"

namespace fh {
namespace {

// Steps the job `slice` frames at a time; answers the clip and how many steps it took.
std::vector<std::int16_t> Sliced(ClipJob& job, int slice, int& steps) {
  steps = 1;
  while (!job.Step(slice)) ++steps;
  return job.Take();
}

TEST(ClipJob, ABedMadeInSlicesIsTheBedMadeAtOnce) {
  const std::vector<std::string> beds = AmbienceBedNames();
  const int slices[] = {257, 4093, 30011, 1};
  for (std::size_t i = 0; i < beds.size(); ++i) {
    const std::string& name = beds[i];
    const int slice = slices[i % std::size(slices)];
    std::unique_ptr<ClipJob> job = StartClip(name);
    int steps = 0;
    const std::vector<std::int16_t> clip = Sliced(*job, slice, steps);
    EXPECT_EQ(clip, SynthesizeClip(name)) << name << " in slices of " << slice;
    // Really spread: a bed is seconds long, far more than a slice's frames.
    EXPECT_GT(steps, static_cast<int>(clip.size() / 2) / slice / 2) << name;
  }
}

TEST(ClipJob, AShortClipIsMadeWholeAtItsFirstStep) {
  for (const char* name : {"click", "bite", "complete"}) {
    std::unique_ptr<ClipJob> job = StartClip(name);
    EXPECT_TRUE(job->Step(1)) << name;
    EXPECT_EQ(job->Take(), SynthesizeClip(name)) << name;
  }
}

}  // namespace
}  // namespace fh
