#pragma once
// The dashboard pages of a report draw their legend and chart images over
// QtGui; programs that write reports install the writers once.
namespace tw {
void InstallDashboardImageWriters();
} // namespace tw
