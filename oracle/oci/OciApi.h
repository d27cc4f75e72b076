#pragma once
// The entry points of the Oracle client library that we call, with
// prototypes and constants of our own, bound by name at run time.
#include <cstddef>
#include <cstdint>

namespace tw::oci {

using sword = int;
using ub1 = std::uint8_t;
using ub2 = std::uint16_t;
using ub4 = std::uint32_t;
using sb2 = std::int16_t;
using sb4 = std::int32_t;
using text = unsigned char;

enum : sword { Success = 0, SuccessWithInfo = 1, NoData = 100, Error = -1, InvalidHandle = -2 };
enum : ub4 {
    ModeDefault = 0,
    ModeThreaded = 0x1,
    ModeObject = 0x2,
    ModeDescribeOnly = 0x10,
    HandleEnv = 1,
    HandleError = 2,
    HandleSvcCtx = 3,
    HandleStmt = 4,
    HandleServer = 8,
    HandleSession = 9,
    DescParam = 53,
    AttrDataSize = 1,
    AttrDataType = 2,
    AttrName = 4,
    AttrServer = 6,
    AttrSession = 7,
    AttrParamCount = 18,
    AttrUsername = 22,
    AttrPassword = 23,
    AttrStmtType = 24,
    CredRdbms = 1,
    AuthSysDba = 0x2,
    AuthSysOper = 0x4,
    AuthChangePassword = 0x8,
    SyntaxNative = 1,
    FetchNext = 2,
    StmtSelect = 1,
    CommitOnSuccess = 0x20,
};
enum : ub2 { TypeString = 5, CharsetUtf8 = 873 };

struct OciApi {
    sword (*EnvNlsCreate)(void** env, ub4 mode, void* ctx, void* (*m)(void*, std::size_t),
                          void* (*r)(void*, void*, std::size_t), void (*f)(void*, void*), std::size_t xtra,
                          void** usrmem, ub2 charset, ub2 ncharset) = nullptr;
    sword (*HandleAlloc)(const void* parent, void** handle, ub4 type, std::size_t xtra, void** usrmem) = nullptr;
    sword (*HandleFree)(void* handle, ub4 type) = nullptr;
    sword (*ErrorGet)(void* handle, ub4 recordNo, text* sqlState, sb4* code, text* buf, ub4 bufSize,
                      ub4 type) = nullptr;
    sword (*ServerAttach)(void* server, void* err, const text* link, sb4 linkLen, ub4 mode) = nullptr;
    sword (*ServerDetach)(void* server, void* err, ub4 mode) = nullptr;
    sword (*AttrSet)(void* target, ub4 targetType, void* value, ub4 size, ub4 attr, void* err) = nullptr;
    sword (*AttrGet)(const void* target, ub4 targetType, void* value, ub4* size, ub4 attr, void* err) = nullptr;
    sword (*SessionBegin)(void* svc, void* err, void* session, ub4 cred, ub4 mode) = nullptr;
    sword (*SessionEnd)(void* svc, void* err, void* session, ub4 mode) = nullptr;
    sword (*StmtPrepare2)(void* svc, void** stmt, void* err, const text* sql, ub4 sqlLen, const text* key,
                          ub4 keyLen, ub4 syntax, ub4 mode) = nullptr;
    sword (*StmtRelease)(void* stmt, void* err, const text* key, ub4 keyLen, ub4 mode) = nullptr;
    sword (*StmtExecute)(void* svc, void* stmt, void* err, ub4 iters, ub4 rowOff, const void* snapIn,
                         void* snapOut, ub4 mode) = nullptr;
    sword (*StmtFetch2)(void* stmt, void* err, ub4 rows, ub2 orientation, sb4 offset, ub4 mode) = nullptr;
    sword (*BindByName)(void* stmt, void** bind, void* err, const text* name, sb4 nameLen, void* value,
                        sb4 valueSize, ub2 type, void* ind, ub2* alen, ub2* rcode, ub4 maxArr, ub4* curEle,
                        ub4 mode) = nullptr;
    sword (*DefineByPos)(void* stmt, void** define, void* err, ub4 position, void* value, sb4 valueSize, ub2 type,
                         void* ind, ub2* rlen, ub2* rcode, ub4 mode) = nullptr;
    sword (*ParamGet)(const void* handle, ub4 type, void* err, void** param, ub4 pos) = nullptr;
    sword (*DescriptorFree)(void* desc, ub4 type) = nullptr;
    sword (*PasswordChange)(void* svc, void* err, const text* user, ub4 userLen, const text* oldPw, ub4 oldLen,
                            const text* newPw, ub4 newLen, ub4 mode) = nullptr;
    sword (*ServerVersion)(void* handle, void* err, text* buf, ub4 bufSize, ub1 handleType) = nullptr;
    // Optional: older clients lack it.
    void (*ClientVersion)(sword* major, sword* minor, sword* update, sword* patch, sword* portUpdate) = nullptr;
};

} // namespace tw::oci
