#include "services/GlobalVideo.h"

void GlobalVideo::openSharedPlayer() {}
