// Settings jemalloc reads at start-up from the program itself, so that they do
// not pass to programs started from ours as an environment variable would.
// Huge pages for the heap: an analysis touches hundreds of megabytes of fresh
// parse nodes and XML, and with 4 KB pages half of its CPU time went to TLB
// misses and page faults on that first touch.
// One arena: the analysis allocates on one thread at a time (the rule checks
// wait for their worker), and an arena for each of the threads that touch the
// heap once kept tens of megabytes apart, with huge pages each, for no speed.
extern "C" {
const char* malloc_conf = "thp:always,metadata_thp:always,narenas:1";
}
