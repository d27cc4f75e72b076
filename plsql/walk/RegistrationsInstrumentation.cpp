#include "plsql/walk/RegistrationsInstrumentation.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/Stacks.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

bool TInstrCodeSubprogramData::VariableTraceEnabled(const QString& AName) const
{
    return FVariables.value(UpperCaseInvariant(AName), false);
}

void TInstrCodeSubprogramData::AddVariable(const QString& AName, bool ATraceEnabled)
{
    const QString key = UpperCaseInvariant(AName);
    if (!FVariables.contains(key)) {
        FVariables.insert(key, ATraceEnabled);
        FVariableNames.append(AName);
    }
}

void TInstrCodeSubprogramData::SetVariableTraceEnabled(const QString& AName, bool ATraceEnabled)
{
    auto it = FVariables.find(UpperCaseInvariant(AName));
    if (it != FVariables.end())
        *it = ATraceEnabled;
}

TInstrCodeTraceSubprograms& TInstrCodeTraceSubprograms::Instance()
{
    static TInstrCodeTraceSubprograms instance;
    return instance;
}

TInstrCodeSubprogramData* TInstrCodeTraceSubprograms::RegisterSubprogram(const QString& AKind,
                                                                         const QString& AQualifiedName,
                                                                         const QString& AParameters, TCodeObj* ACodeObj)
{
    std::lock_guard<std::mutex> g(FLock);
    const QString type = UpperCaseInvariant(AKind), name = UpperCaseInvariant(AQualifiedName);
    // A second registration of the same subprogram returns the first entry, now
    // bound to this analysis' statistics entry (the earlier one is gone with its analysis).
    for (auto& d : FItems)
        if (d->ObjectType == type && d->ObjectName == name && d->Parameters == AParameters) {
            d->Data = ACodeObj;
            return d.get();
        }
    auto d = std::make_unique<TInstrCodeSubprogramData>();
    d->ObjectType = type;
    d->ObjectName = name;
    d->Parameters = AParameters;
    d->Data = ACodeObj;
    FItems.push_back(std::move(d));
    return FItems.back().get();
}

TInstrCodeSubprogramData* TInstrCodeTraceSubprograms::GetSubprogram(const QString& AObjectType,
                                                                    const QString& AObjectName,
                                                                    const QString& AParameters)
{
    std::lock_guard<std::mutex> g(FLock);
    const QString type = UpperCaseInvariant(AObjectType), name = UpperCaseInvariant(AObjectName);
    for (auto& d : FItems)
        if (d->ObjectType == type && d->ObjectName == name && d->Parameters == AParameters)
            return d.get();
    return nullptr;
}

void TInstrCodeTraceSubprograms::Clear()
{
    std::lock_guard<std::mutex> g(FLock);
    FItems.clear();
}

std::vector<TInstrCodeSubprogramData*> TInstrCodeTraceSubprograms::Items()
{
    std::lock_guard<std::mutex> g(FLock);
    std::vector<TInstrCodeSubprogramData*> r;
    for (auto& d : FItems)
        r.push_back(d.get());
    return r;
}

// --- the node services

bool TSTNode::TryGetInstrCodeSubprogramData(TInstrCodeSubprogramData*& ASubprogram)
{
    ASubprogram = nullptr;
    TCodeObj* c = TreeState().ProcDeclStack.GetTopCodeObj();
    if (!c)
        return false;
    if (!c->FInstrCodeSubprogram) {
        Tparam_s* params = GetParametersObject();
        const QString p = params ? params->GetSerializedString() : QString();
        c->FInstrCodeSubprogram =
            TInstrCodeTraceSubprograms::Instance().GetSubprogram(c->F_obj_type, GetQualifiedPackageSubprogramName(c), p);
    }
    ASubprogram = static_cast<TInstrCodeSubprogramData*>(c->FInstrCodeSubprogram);
    return ASubprogram != nullptr;
}

bool TSTNode::TryGetInstrCodePackageData(TInstrCodeSubprogramData*& APackage)
{
    APackage = nullptr;
    for (TBaseStackElement* e = TreeState().ProcDeclStack.Top(); e; e = e->Next) {
        auto* c = static_cast<TCodeObj*>(e->Data);
        if (!c)
            return false;
        if (c->F_obj_type == QLatin1String("PACKAGE")) {
            APackage = TInstrCodeTraceSubprograms::Instance().GetSubprogram(c->F_obj_type, c->F_obj_name, QString());
            return APackage != nullptr;
        }
    }
    return false;
}

bool TSTNode::VariableTraceEnabled(const QString& AVariableName)
{
    TInstrCodeSubprogramData* d = nullptr;
    if (TryGetInstrCodeSubprogramData(d) && d->VariableTraceEnabled(AVariableName))
        return true;
    return TryGetInstrCodePackageData(d) && d->VariableTraceEnabled(AVariableName);
}

void TSTNode::InstrCodeRegisterVariable(const QString& AIdentifier)
{
    TInstrCodeSubprogramData* d = nullptr;
    if (TryGetInstrCodeSubprogramData(d))
        d->AddVariable(AIdentifier, false);
}

} // namespace tw
