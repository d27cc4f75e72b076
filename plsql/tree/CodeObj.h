#pragma once
// The code object of a subprogram or unit as the dump walk sees it: what the
// tree reads and writes of the statistics record of the analysis. The analysis
// engine derives its full record from this class.
#include <QString>

namespace tw {

class TNameStack;

class TCodeObj {
public:
    virtual ~TCodeObj() = default;

    QString F_obj_type;
    int F_AuxCount2 = 0;
    TNameStack* FNameTableAssoc = nullptr;   // local declarations; not owned
    TNameStack* FLabelTableAssoc = nullptr;  // local labels; not owned
};

} // namespace tw
