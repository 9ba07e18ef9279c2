#pragma once

namespace stage {

// Has large blocks (pictures, frames, decoding buffers) come from the system and go back
// to it as soon as they are freed, so that the process's memory follows what is on show.
// Left alone, the C library keeps freed blocks of the sizes it has seen for reuse.
void returnLargeBlocksToSystem();

}  // namespace stage
