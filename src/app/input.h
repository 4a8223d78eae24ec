#pragma once

// Polls keyboard and mouse once per frame and turns them into looking,
// walking, shooting, colour choice, the render toggles and the screen flow.
void handleInput();

