// Start-up of the graphics, text and audio library: hands its classes' static
// initialisers to the class registry. Call before initClassRegistry.
#pragma once

void registerEngineGraphicsClasses();
