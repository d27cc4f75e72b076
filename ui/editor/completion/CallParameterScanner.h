#pragma once
// Finds the call around a position and the number of the parameter that
// holds it, reading backwards over lines; and marks that parameter in the
// signature lines of an arguments hint ("~" around it).
#include <QString>

namespace tw {

struct TBufferCoord {
    int Char = 1; // 1-based
    int Line = 1; // 1-based
    bool operator==(const TBufferCoord&) const = default;
};

class TSimpleCallParameterParser {
public:
    virtual ~TSimpleCallParameterParser() = default;

    void Assign(const TSimpleCallParameterParser& other);
    void ScanParameters(TBufferCoord AStart);

    QString Line;
    QString OpenParentheses = QStringLiteral("(");
    QString CloseParentheses = QStringLiteral(")");
    QString ParameterSeparator = QStringLiteral(",");
    QString QuoteChars = QStringLiteral("\"'");

    TBufferCoord Position() const { return FPos; }
    int ParamIdx() const { return FParamIdx; }
    TBufferCoord CurParamStartPos() const { return FCurParamStartPos; }
    bool ParametersFound() const { return FParamIdx > 0; }

protected:
    // The text of line ALine; the base knows line 1 only and ends the text otherwise.
    virtual QString GetLine(int ALine);
    bool FEndOfText = false;

private:
    TBufferCoord FPos;
    int FParamIdx = 0;
    TBufferCoord FCurParamStartPos;
};

// The hint line with parameter AN (1-based) between "~".
QString MarkParameter(const QString& ALine, int AN, const QString& ASeparator = QStringLiteral(","));
// Every "~" removed, empty lines dropped, each line marked and ended by a carriage return.
QString MarkParameterInLines(const QString& AText, int AN, const QString& ASeparator = QStringLiteral(","));

} // namespace tw
