// The menus' two sounds, heard only while sound effects are on.
#pragma once

void PlayMoveSound();  // the selection moved
void PlayClickSound(); // a button or a row acted
