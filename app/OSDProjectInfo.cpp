#include "app/OSDProjectInfo.h"

namespace tw {

QString& CurrentProjectFileName()
{
    static QString name;
    return name;
}

} // namespace tw
