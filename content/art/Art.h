#pragma once
class ContentTree;

// Draws every image and atlas the game loads into the tree.
void generateArt(ContentTree& tree);

// Test tool, not part of the tree: `--contact-sheet <run dir> <out dir>` renders every atlas's
// frames, labelled, into <out dir>/<library>_<key>.png. Returns a process exit code.
int runContactSheet(int argc, char** argv);
