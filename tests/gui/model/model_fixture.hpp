#pragma once
// Support of the model tests: an application state whose messages are recorded and, where a test needs
// one, a lookup database: a small one built from the shipped schema (or a test's own) and the test's
// rows, or the shipped database itself.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/sql_script.hpp"
#include "text/text_file.hpp"

namespace corvane_test {

class ModelTest : public ::testing::Test {
protected:
    // Builds a database from `schema` (the shipped schema when null) and `rows` and opens it as
    // app.lookup.
    void useLookupRows(const char* rows, const char* schema = nullptr)
    {
        ASSERT_TRUE(dir.isValid());
        static int built = 0;
        const QString name = QStringLiteral("model_fixture_%1").arg(++built);
        const QString path = dir.filePath(name + QStringLiteral(".sqlite"));
        QString schemaText = schema ? QString::fromUtf8(schema) : QString();
        if (!schema) {
            ASSERT_TRUE(corvane::readTextFile(QStringLiteral(CORVANE_SOURCE_DIR "/data/lookup/schema.sql"), &schemaText));
        }
        QString error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(corvane::executeSqlScript(db, schemaText, QStringLiteral("schema"), &error))
                << error.toStdString();
            ASSERT_TRUE(corvane::executeSqlScript(db, QString::fromUtf8(rows), QStringLiteral("rows"), &error))
                << error.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        app.lookup = corvane::LookupDatabase::open(path, &error);
        ASSERT_TRUE(app.lookup) << error.toStdString();
    }

    void useShippedLookup()
    {
        QString error;
        app.lookup = corvane::LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH), &error);
        ASSERT_TRUE(app.lookup) << error.toStdString();
    }

    QStringList messages() const { return sink.texts(); }

    corvane::RecordingMessageSink sink;
    corvane::AppState app{sink};
    QTemporaryDir dir;
};

}  // namespace corvane_test
