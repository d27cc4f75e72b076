#include "oracle/OracleErrors.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(OracleErrors, CodeOfAMessage)
{
    const struct {
        const char* message;
        const char* code;
    } cases[] = {
        {"ORA-01017: invalid username/password; logon denied", "ORA-01017"},
        {"ORA-03113: end-of-file on communication channel", "ORA-03113"},
        {"Not logged on", ""},
        {"Error: ORA-00942 table or view does not exist", ""},   // the ":" comes before the "-"
        {"ORA-12154 could not resolve", "ORA-12154"},            // no ":": the first blank
        {"failed ORA-12154 could not resolve", ""},              // that blank comes before the dash
        {"PLS-00201: identifier must be declared", "PLS-00201"},
        {"ORA-06512", ""},                                        // neither ":" nor blank
        {"x:-", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractOracleErrorCode(QString::fromUtf8(c.message)), QString::fromUtf8(c.code)) << c.message;
}

TEST(OracleErrors, FatalCodesAreExact)
{
    for (const char* code : {"ORA-03113", "ORA-00028", "ORA-00603", "ORA-03114", "ORA-03135", "ORA-01012", "ORA-01000"})
        EXPECT_TRUE(IsFatalOracleError(QString::fromLatin1(code))) << code;
    for (const char* code : {"ora-03113", "ORA-01017", "", "ORA-3113"})
        EXPECT_FALSE(IsFatalOracleError(QString::fromLatin1(code))) << code;
}

TEST(OracleErrors, ConnectAsFromText)
{
    EXPECT_EQ(ConnectAsFromText("sysdba"), TConnectAs::SysDBA);
    EXPECT_EQ(ConnectAsFromText("SysOper"), TConnectAs::SysOper);
    EXPECT_EQ(ConnectAsFromText("NORMAL"), TConnectAs::Normal);
    EXPECT_EQ(ConnectAsFromText("sysasm"), TConnectAs::Normal);
    EXPECT_EQ(ConnectAsFromText(""), TConnectAs::Normal);
}
