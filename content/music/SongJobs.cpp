// Every song: Inst and Voices in the songs library, three charts in the default library.
#include "ContentTree.h"
#include "Jobs.h"
#include "audio/OggVorbis.h"
#include "charts/Chart.h"
#include "music/Render.h"

// Queues one or two jobs per song. Each job holds its own copy of the plan and composes the score
// itself, so the audio, charts and voices match only while compose() gives the same result for the
// same plan.
void addSongJobs(JobList& jobs) {
  for (const SongPlan& plan : songPlans()) {
    jobs.push_back({"inst " + plan.song, [plan](ContentTree& tree) {
                      const Score score = compose(plan);
                      // A song without separate voices has its melody played by the lead in Inst
                      // instead.
                      tree.write("songs", plan.folder() + "/Inst.ogg", "MUSIC",
                                 encodeOggVorbis(renderInst(score, !plan.needsVoices)));
                      for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
                        tree.writeText("default", chartPath(plan, d), chartJson(score, d));
                    }});
    if (!plan.needsVoices) continue;
    jobs.push_back({"voices " + plan.song, [plan](ContentTree& tree) {
                      tree.write("songs", plan.folder() + "/Voices.ogg", "MUSIC",
                                 encodeOggVorbis(renderVoices(compose(plan))));
                    }});
  }
}
