// Settings jemalloc reads at start-up from the program itself, so that they do
// not pass to programs started from ours as an environment variable would.
// No huge pages for the heap: the kernel clears each one whole on first
// touch, and since the parse nodes and the XML form shrank, that cost more
// system time than the fewer page faults and TLB misses saved (and kept ten
// megabytes more at the peak).
// One arena: the analysis allocates on one thread at a time (the rule checks
// wait for their worker), and an arena for each of the threads that touch the
// heap once kept tens of megabytes apart for no speed.
extern "C" {
const char* malloc_conf = "narenas:1";
}
