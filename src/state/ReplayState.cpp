/*
 * The single shared replay state, starting with nothing playing or requested.
 */
#include "state/ReplayState.h"

TReplayState Replay;
