/*
 * Satisfies the data-access and SQL-builder interfaces with one object whose every member throws a
 * COM error. Each override passes its own member name to raise, which never returns, so none of
 * the value-returning overrides needs a return statement. The error text names both the class and
 * the member, so a report shows which call was made. The object also derives from ComObject, so it
 * can be held where a COM object of the library would be.
 */
#pragma once

#include "platform/component/ClassRegistry.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"

// Stands in for the data-access object and the SQL builder when the library could not be
// created at start-up: every call raises error 91, which the caller's handler reports, instead
// of reaching a missing object.
class CNoBackEnd : public com::ComObject, public dwexado::IcDataAccess, public dwexado::IcStrBuild {
public:
    // The parameters are unnamed because none of them is read; the call fails before any
    // connection is attempted.
    dwexado::ConnectionPtr OpenConnection(const QString &, const QString &) override { raise("OpenConnection"); }
    bool CloseConnection(const dwexado::ConnectionPtr &) override { raise("CloseConnection"); }
    // Update and delete throw before they touch any recordset or table, so no data is changed.
    bool UpdateRecordSet(const QString &, const QString &, const dwexado::RecordsetPtr &) override {
        raise("UpdateRecordSet");
    }
    bool DeleteRecord(const QString &, const QString &, const QString &, const QString &, const QString &,
                      adodb::DataTypeEnum) override {
        raise("DeleteRecord");
    }
    // A query throws instead of returning an empty recordset, so a caller cannot take the missing
    // library for an empty table.
    dwexado::RecordsetPtr AllTableRecords(const QString &, const QString &, const QString &, const QString &, bool,
                                          bool, const QString &, const QString &, bool) override {
        raise("AllTableRecords");
    }
    dwexado::RecordsetPtr CustomSqlRs(const QString &, const QString &, const QString &, bool) override {
        raise("CustomSqlRs");
    }
    dwexado::RecordsetPtr SelectRecord(const QString &, const QString &, const QString &, const QString &,
                                       const QString &, const QString &, const QString &, adodb::DataTypeEnum, bool,
                                       bool, const QString &, const QString &, bool) override {
        raise("SelectRecord");
    }
    dwexado::RecordsetPtr SelectCodes(const QString &, const QString &, const QString &, const QString &,
                                      const QString &, const QString &, bool, bool, const QString &,
                                      const QString &) override {
        raise("SelectCodes");
    }
    dwexado::RecordsetPtr MultiRecordSets(const dwexado::ConnectionPtr &, const QString &) override {
        raise("MultiRecordSets");
    }
    // An existence check throws instead of answering false, so it can never report on a record it
    // never looked up.
    bool RecordExists(const QString &, const QString &, const QString &, const QString &, const QString &,
                      const QString &, adodb::DataTypeEnum) override {
        raise("RecordExists");
    }
    dwexado::RecordsetPtr SelectRecordWhere(const QString &, const QString &, const QString &, const QString &,
                                            const QString &, bool, bool, const QString &, const QString &,
                                            bool) override {
        raise("SelectRecordWhere");
    }
    bool DeleteRecordWhere(const QString &, const QString &, const QString &, const QString &) override {
        raise("DeleteRecordWhere");
    }
    bool RecordExistsWhere(const QString &, const QString &, const QString &, const QString &,
                           const QString &) override {
        raise("RecordExistsWhere");
    }
    // The const SQL builders throw as well: no SQL text is built, not even an empty one.
    QString SqlSelectCodes(const QString &, const QString &, const QString &, const QString &, bool, bool,
                           const QString &, const QString &) const override {
        raise("SqlSelectCodes");
    }
    QString SqlSelectRecord(const QString &, const QString &, const QString &, const QString &, const QString &,
                            adodb::DataTypeEnum, bool, bool, const QString &, const QString &, bool) const override {
        raise("SqlSelectRecord");
    }
    QString SqlCustomSqlRs(const QString &, bool, bool, const QString &, const QString &) const override {
        raise("SqlCustomSqlRs");
    }
    QString SqlAllTableRecords(const QString &, const QString &, bool, bool, const QString &, const QString &,
                               bool) const override {
        raise("SqlAllTableRecords");
    }
    QString BuildSqlFieldAndValue(const QString &, const QString &, const QString &, adodb::DataTypeEnum,
                                  const QString &, const QString &) const override {
        raise("BuildSqlFieldAndValue");
    }
    // The array parameter is non-const only because the interface declares it so; it is left
    // untouched.
    QString BuildSqlFieldValuesFromArray(dwexado::StringArray &, qint16, qint16) const override {
        raise("BuildSqlFieldValuesFromArray");
    }
    QString BuildSqlFieldValuesFromRs(const dwexado::RecordsetPtr &, const QString &) const override {
        raise("BuildSqlFieldValuesFromRs");
    }
    QString BuildSqlMultiRs(const QString &, const QString &) const override { raise("BuildSqlMultiRs"); }

private:
    // [[noreturn]] lets the value-returning overrides end without a return statement; the error
    // text reads CNoBackEnd.<member>.
    [[noreturn]] static void raise(const char *member);
};
