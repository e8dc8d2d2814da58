#pragma once
// The saved master volume ("Volume"), applied the same way by the menu and the mission.

// Sets the master volume to the saved "Volume" when the key exists and returns true; without the
// key the volume is left as it is. A damaged value must not blast or mute the game: out-of-range
// volumes are held to 0..1, and one that is not a number leaves the volume as it is.
bool ApplySavedVolume();
