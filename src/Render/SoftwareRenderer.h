#pragma once

// Whether a GL_RENDERER string (null for none) names one of Mesa's software renderers: llvmpipe,
// softpipe or the classic swrast, which draw every pixel on the processor.
bool isSoftwareRenderer(const char* renderer);
