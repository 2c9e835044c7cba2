// zv_content --out <dir>: writes the whole run tree (assets, manifests, mods, fonts).
// zv_content --contact-sheet <run dir> <out dir>: renders every atlas for inspection.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "ContentTree.h"
#include "Jobs.h"
#include "art/Art.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: zv_content --out <dir>\n       zv_content --contact-sheet <run dir> <out dir>\n");
  return 2;
}

// Stale files of an earlier run would otherwise linger outside every manifest. Replays are
// the player's, not ours, so they survive a regeneration.
void clearGenerated(const std::filesystem::path& root) {
  for (const char* part : {"manifest", "mods"}) std::filesystem::remove_all(root / part);
  if (!std::filesystem::is_directory(root / "assets")) return;
  for (const auto& entry : std::filesystem::directory_iterator(root / "assets"))
    if (entry.path().filename() != "replays") std::filesystem::remove_all(entry.path());
}

}  // namespace

// Until the art module links, these keep the generator buildable; the real ones win.
__attribute__((weak)) void generateArt(ContentTree&) {}
__attribute__((weak)) int runContactSheet(int, char**) {
  std::fprintf(stderr, "zv_content: the contact sheet tool is not built in\n");
  return 1;
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--contact-sheet") return runContactSheet(argc, argv);
  if (argc != 3 || std::string(argv[1]) != "--out") return usage();
  try {
    const auto began = std::chrono::steady_clock::now();
    const std::filesystem::path root = argv[2];
    clearGenerated(root);
    ContentTree tree(root);

    JobList jobs;
    addSongJobs(jobs);
    addMusicJobs(jobs);
    addSoundJobs(jobs);
    addTextJobs(jobs);
    addFontJobs(jobs);
    addVideoJobs(jobs);
    addModchartJobs(jobs);

    // The art runs its own workers; the audio jobs share the machine with it.
    std::exception_ptr artError;
    std::thread art([&] {
      try {
        generateArt(tree);
      } catch (...) {
        artError = std::current_exception();
      }
    });
    // The art thread is joined before any error leaves, or the error would end in terminate.
    std::exception_ptr jobsError;
    try {
      runJobs(jobs, tree, std::max(1u, std::thread::hardware_concurrency()));
    } catch (...) {
      jobsError = std::current_exception();
    }
    art.join();
    if (jobsError) std::rethrow_exception(jobsError);
    if (artError) std::rethrow_exception(artError);

    tree.writeManifests();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("zv_content: wrote %s in %.1f s\n", root.string().c_str(), seconds);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zv_content: %s\n", e.what());
    return 1;
  }
}
