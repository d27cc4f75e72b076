#include "plotop/PlotoperatorAgent.h"

int main() { return tw::RendererProcessMain(); }
