#pragma once

namespace runway {

// The heap's own settings for a game that makes and frees many large
// pictures; called first thing, before the frame loop allocates anything.
//
// A freed picture's pages go back to the system at once: glibc otherwise
// raises its threshold for mapping a block of its own each time such a block
// is freed, and the next scene's pictures land inside the heap, where holes
// between them keep the pages of the scene before. The memory then swings
// with how the heap happens to be laid out and creeps up contest by contest.
// Raster threads share two heaps instead of one each, so pages a worker freed
// are not kept aside for that worker alone.
void tuneAllocator();

}  // namespace runway
