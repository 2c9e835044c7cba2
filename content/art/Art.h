#pragma once
class ContentTree;

// Draws every image and atlas the game loads into the tree.
void generateArt(ContentTree& tree);

// Test tool, not part of the tree: `--contact-sheet <run dir> <out dir> [cell px] [name filter]`
// renders every atlas's frames, labelled, into <out dir>/<library>_images_<key>.png.
// Takes the whole command line (or what follows the flag); returns a process exit code.
int runContactSheet(int argc, char** argv);
