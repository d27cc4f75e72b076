#pragma once
// The vocabulary of the statistics clusters: each cluster's area name and the
// titles of its fixed groups (a group's number is its position). The schema
// upgrade writes these titles to CAGroups; the legacy identity of the
// built-in review checks is (cluster, group) in these lists.
#include <QString>
#include <QStringList>

namespace tw {

// Cluster numbers.
enum TClusterId : int {
    ciDeclarations = 0,
    ciDML = 1,
    ciCursors = 2,
    ciFlowOfControl = 3,
    ciProcedures = 4,
    ciExceptions = 5,
    ciModules = 6,
    ciBuiltInProcs = 7,
    ciBuiltInPkgs = 8,
    ciPackageSpec = 9,
    ciPackageBody = 10,
    ciProcsBounds = 11,
    ciProgramStructure = 12,
    ciReadability = 13,
    ciMaintainability = 14,
    ciPseudocode = 1000,
    ciGraphCalls = 1001,
};

// "Declaration Analysis", ... ; empty for an unknown number.
QString ClusterAreaName(int clusterId);
// The fixed group titles; empty for clusters 7 and 8 (their groups are made
// during analysis) and for unknown numbers.
const QStringList& ClusterTopicTitles(int clusterId);
// False for (12, 46) and (14, 12) in products 0 and 2.
bool IsLimitValueApplicable(int AProductID, int AClusterID, int AGroupID);

} // namespace tw
