// A stand-in for the Oracle client library: the entry points our backend
// binds, answering from a fixture file named by TW_STANDIN_FIXTURE:
//   user NAME PASSWORD | expired NAME | expiring NAME
//   query FRAGMENT, then columns A|B, row 1|2 (empty cell: NULL), error CODE TEXT
// Every executed statement is appended with its binds to TW_STANDIN_LOG.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ub2 = std::uint16_t;
using ub4 = std::uint32_t;
using sb2 = std::int16_t;
using sb4 = std::int32_t;

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

struct Answer {
    std::string fragment;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows; // "\x01" stands for NULL
    int error = 0;
    std::string message;
};

struct Account {
    std::string password;
    bool expired = false;
    bool expiring = false;
};

struct Fixture {
    std::map<std::string, Account> users;
    std::vector<Answer> answers;
};

Fixture load()
{
    Fixture f;
    const char* path = std::getenv("TW_STANDIN_FIXTURE");
    if (!path)
        return f;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (word == "user") {
            const auto b = rest.find(' ');
            f.users[upper(rest.substr(0, b))].password = rest.substr(b + 1);
        } else if (word == "expired") {
            f.users[upper(rest)].expired = true;
        } else if (word == "expiring") {
            f.users[upper(rest)].expiring = true;
        } else if (word == "query") {
            f.answers.push_back({upper(rest), {}, {}, 0, {}});
        } else if (word == "columns" && !f.answers.empty()) {
            f.answers.back().columns = split(rest, '|');
        } else if (word == "row" && !f.answers.empty()) {
            auto cells = split(rest, '|');
            for (auto& c : cells)
                if (c.empty())
                    c = "\x01";
            f.answers.back().rows.push_back(cells);
        } else if (word == "error" && !f.answers.empty()) {
            const auto b = rest.find(' ');
            f.answers.back().error = std::atoi(rest.substr(0, b).c_str());
            f.answers.back().message = rest.substr(b + 1);
        }
    }
    return f;
}

struct Handle {
    ub4 type = 0;
    virtual ~Handle() = default;
};
// The server side: one per fixture file, kept across environments.
Fixture& serverFor(const char* path)
{
    static std::map<std::string, Fixture> servers;
    const std::string key = path ? path : "";
    auto it = servers.find(key);
    if (it == servers.end())
        it = servers.emplace(key, load()).first;
    return it->second;
}

struct Env : Handle {
    Fixture* server = nullptr;
};
struct Err : Handle {
    int code = 0;
    std::string text;
};
struct Server : Handle {
    Env* env = nullptr;
    bool attached = false;
};
struct Session : Handle {
    Env* env = nullptr;
    std::string user;
    std::string password;
    bool begun = false;
};
struct Svc : Handle {
    Env* env = nullptr;
    Server* server = nullptr;
    Session* session = nullptr;
};
struct Bind {
    std::string name;
    char* value = nullptr;
    sb2* ind = nullptr;
};
struct Define {
    char* buf = nullptr;
    sb4 size = 0;
    sb2* ind = nullptr;
    ub2* len = nullptr;
};
struct Stmt : Handle {
    Svc* svc = nullptr;
    std::string sql;
    std::vector<Bind> binds;
    std::map<ub4, Define> defines;
    const Answer* answer = nullptr;
    size_t row = 0;
};
struct Param {
    Stmt* stmt;
    ub4 pos;
};

int fail(void* err, int code, const std::string& text)
{
    auto* e = static_cast<Err*>(err);
    e->code = code;
    e->text = text;
    return -1;
}

bool isSelect(const std::string& sql)
{
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    return upper(sql.substr(i, 6)) == "SELECT";
}

} // namespace

EXPORT int OCIEnvNlsCreate(void** env, ub4, void*, void*, void*, void*, size_t, void**, ub2, ub2)
{
    auto* e = new Env;
    e->type = 1;
    e->server = &serverFor(std::getenv("TW_STANDIN_FIXTURE"));
    *env = e;
    return 0;
}

EXPORT int OCIHandleAlloc(const void* parent, void** handle, ub4 type, size_t, void**)
{
    Env* env = static_cast<Env*>(const_cast<void*>(parent));
    Handle* h = nullptr;
    switch (type) {
    case 2: h = new Err; break;
    case 3: { auto* s = new Svc; s->env = env; h = s; break; }
    case 8: { auto* s = new Server; s->env = env; h = s; break; }
    case 9: { auto* s = new Session; s->env = env; h = s; break; }
    default: return -2;
    }
    h->type = type;
    *handle = h;
    return 0;
}

EXPORT int OCIHandleFree(void* handle, ub4)
{
    delete static_cast<Handle*>(handle);
    return 0;
}

EXPORT int OCIErrorGet(void* handle, ub4, unsigned char*, sb4* code, unsigned char* buf, ub4 size, ub4)
{
    auto* e = static_cast<Err*>(handle);
    if (e->code == 0)
        return 100;
    *code = e->code;
    std::strncpy(reinterpret_cast<char*>(buf), e->text.c_str(), size - 1);
    buf[size - 1] = 0;
    return 0;
}

EXPORT int OCIServerAttach(void* server, void* err, const unsigned char* link, sb4 len, ub4)
{
    const std::string db(reinterpret_cast<const char*>(link), size_t(len));
    if (upper(db) == "NOSUCH")
        return fail(err, 12154, "ORA-12154: TNS:could not resolve the connect identifier specified");
    static_cast<Server*>(server)->attached = true;
    return 0;
}

EXPORT int OCIServerDetach(void* server, void*, ub4)
{
    static_cast<Server*>(server)->attached = false;
    return 0;
}

EXPORT int OCIAttrSet(void* target, ub4 type, void* value, ub4 size, ub4 attr, void*)
{
    if (type == 3 && attr == 6)
        static_cast<Svc*>(target)->server = static_cast<Server*>(value);
    else if (type == 3 && attr == 7)
        static_cast<Svc*>(target)->session = static_cast<Session*>(value);
    else if (type == 9 && attr == 22)
        static_cast<Session*>(target)->user.assign(static_cast<char*>(value), size);
    else if (type == 9 && attr == 23)
        static_cast<Session*>(target)->password.assign(static_cast<char*>(value), size);
    return 0;
}

EXPORT int OCIAttrGet(const void* target, ub4 type, void* value, ub4* size, ub4 attr, void*)
{
    if (type == 4 && attr == 24) {
        *static_cast<ub2*>(value) = isSelect(static_cast<const Stmt*>(target)->sql) ? 1 : 8;
    } else if (type == 4 && attr == 18) {
        const auto* s = static_cast<const Stmt*>(target);
        *static_cast<ub4*>(value) = s->answer ? ub4(s->answer->columns.size()) : 0;
    } else if (type == 53 && attr == 4) {
        const auto* p = static_cast<const Param*>(target);
        const std::string& name = p->stmt->answer->columns.at(p->pos - 1);
        *static_cast<const char**>(value) = name.c_str();
        *size = ub4(name.size());
    }
    return 0;
}

EXPORT int OCISessionBegin(void* svc, void* err, void* session, ub4, ub4)
{
    auto* s = static_cast<Session*>(session);
    const auto& users = static_cast<Svc*>(svc)->env->server->users;
    const auto it = users.find(upper(s->user));
    if (it == users.end() || it->second.password != s->password)
        return fail(err, 1017, "ORA-01017: invalid username/password; logon denied");
    if (it->second.expired)
        return fail(err, 28001, "ORA-28001: the password has expired");
    s->begun = true;
    if (it->second.expiring) {
        fail(err, 28002, "ORA-28002: the password will expire within 7 days");
        return 1;
    }
    return 0;
}

EXPORT int OCISessionEnd(void*, void*, void* session, ub4)
{
    static_cast<Session*>(session)->begun = false;
    return 0;
}

EXPORT int OCIStmtPrepare2(void* svc, void** stmt, void*, const unsigned char* sql, ub4 len, const unsigned char*,
                           ub4, ub4, ub4)
{
    auto* s = new Stmt;
    s->type = 4;
    s->svc = static_cast<Svc*>(svc);
    s->sql.assign(reinterpret_cast<const char*>(sql), len);
    *stmt = s;
    return 0;
}

EXPORT int OCIStmtRelease(void* stmt, void*, const unsigned char*, ub4, ub4)
{
    delete static_cast<Stmt*>(stmt);
    return 0;
}

EXPORT int OCIBindByName(void* stmt, void** bind, void*, const unsigned char* name, sb4 nameLen, void* value, sb4,
                         ub2, void* ind, ub2*, ub2*, ub4, ub4*, ub4)
{
    auto* s = static_cast<Stmt*>(stmt);
    s->binds.push_back({std::string(reinterpret_cast<const char*>(name), size_t(nameLen)), static_cast<char*>(value),
                        static_cast<sb2*>(ind)});
    *bind = &s->binds.back();
    return 0;
}

EXPORT int OCIStmtExecute(void*, void* stmt, void* err, ub4, ub4, const void*, void*, ub4)
{
    auto* s = static_cast<Stmt*>(stmt);
    if (const char* log = std::getenv("TW_STANDIN_LOG")) {
        std::ofstream out(log, std::ios::app);
        out << s->sql;
        for (const Bind& b : s->binds)
            out << " " << b.name << "=" << (b.ind && *b.ind == -1 ? std::string("NULL") : std::string(b.value));
        out << "\n";
    }
    const std::string sql = upper(s->sql);
    for (const Answer& a : s->svc->env->server->answers) {
        if (sql.find(a.fragment) == std::string::npos)
            continue;
        if (a.error)
            return fail(err, a.error, a.message);
        s->answer = &a;
        s->row = 0;
        return 0;
    }
    if (isSelect(s->sql))
        return fail(err, 942, "ORA-00942: table or view does not exist");
    return 0;
}

EXPORT int OCIDefineByPos(void* stmt, void** define, void*, ub4 pos, void* value, sb4 size, ub2, void* ind,
                          ub2* len, ub2*, ub4)
{
    auto* s = static_cast<Stmt*>(stmt);
    s->defines[pos] = {static_cast<char*>(value), size, static_cast<sb2*>(ind), len};
    *define = &s->defines[pos];
    return 0;
}

EXPORT int OCIParamGet(const void* handle, ub4, void*, void** param, ub4 pos)
{
    *param = new Param{static_cast<Stmt*>(const_cast<void*>(handle)), pos};
    return 0;
}

EXPORT int OCIDescriptorFree(void* desc, ub4)
{
    delete static_cast<Param*>(desc);
    return 0;
}

#ifndef STANDIN_WITHOUT_FETCH
EXPORT int OCIStmtFetch2(void* stmt, void*, ub4, ub2, sb4, ub4)
{
    auto* s = static_cast<Stmt*>(stmt);
    if (!s->answer || s->row >= s->answer->rows.size())
        return 100;
    const auto& row = s->answer->rows[s->row++];
    for (auto& [pos, d] : s->defines) {
        const std::string& v = row.at(pos - 1);
        if (v == "\x01") {
            *d.ind = -1;
            continue;
        }
        *d.ind = 0;
        const size_t n = std::min(v.size(), size_t(d.size - 1));
        std::memcpy(d.buf, v.data(), n);
        d.buf[n] = 0;
        *d.len = ub2(n);
    }
    return 0;
}
#endif

EXPORT int OCIPasswordChange(void* svc, void* err, const unsigned char* user, ub4 userLen, const unsigned char* oldPw,
                             ub4 oldLen, const unsigned char* newPw, ub4 newLen, ub4)
{
    auto& users = static_cast<Svc*>(svc)->env->server->users;
    const auto it = users.find(upper(std::string(reinterpret_cast<const char*>(user), userLen)));
    if (it == users.end() || it->second.password != std::string(reinterpret_cast<const char*>(oldPw), oldLen))
        return fail(err, 1017, "ORA-01017: invalid username/password; logon denied");
    it->second.password.assign(reinterpret_cast<const char*>(newPw), newLen);
    it->second.expired = false;
    return 0;
}

EXPORT int OCIServerVersion(void*, void*, unsigned char* buf, ub4 size, std::uint8_t)
{
    std::strncpy(reinterpret_cast<char*>(buf), "Oracle Database 19c Enterprise Edition Release 19.0.0.0.0 - Production",
                 size - 1);
    buf[size - 1] = 0;
    return 0;
}
