// First cut of the layer: bodies follow.
#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/Catalog.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/FoxProProvider.h"
#include "platform/adodb/Recordset.h"

namespace adodb {
// An empty core: Field keeps a pointer to it, and Recordset creates one when it is constructed.
class RecordsetCore {};
namespace {
// Raises errors::Fail with a fixed message and never returns. Because it is [[noreturn]], each
// body below that declares a result can end without a return statement.
[[noreturn]] void NotYet() { RaiseError(errors::Fail, QStringLiteral("not implemented")); }
}  // namespace
std::unique_ptr<ProviderSession> FoxProProvider::Open(const ConnectionRequest&) { NotYet(); }
void Catalog::SetActiveConnection(const ConnectionPtr&) { NotYet(); }
std::vector<CatalogTable> Catalog::Tables() const { NotYet(); }
std::vector<CatalogColumn> Catalog::Columns(const QString&) const { NotYet(); }
// Keeps only the core's address and the index; the column info passed in is not read.
Field::Field(RecordsetCore& core, int index, const ColumnInfo&) : m_core(&core), m_index(index) {}
QString Field::Name() const { NotYet(); }
sys::Variant Field::Value() const { NotYet(); }
void Field::SetValue(const sys::Variant&) { NotYet(); }
sys::Variant Field::OriginalValue() const { NotYet(); }
DataTypeEnum Field::Type() const { NotYet(); }
int Field::DefinedSize() const { NotYet(); }
int Field::Precision() const { NotYet(); }
int Field::NumericScale() const { NotYet(); }
int Field::Attributes() const { NotYet(); }
const ColumnInfo& Field::Column() const { NotYet(); }
int Fields::Count() const { NotYet(); }
Field& Fields::Item(int) { NotYet(); }
Field& Fields::Item(const QString&) { NotYet(); }
void Fields::Append(const QString&, DataTypeEnum, int, int, int, int) { NotYet(); }
// The destructor is defaulted here, after RecordsetCore is defined, so destroying the core it
// holds sees a complete type.
Recordset::Recordset() : m_core(std::make_unique<RecordsetCore>()) {}
Recordset::~Recordset() = default;
CursorLocationEnum Recordset::CursorLocation() const { NotYet(); }
void Recordset::SetCursorLocation(CursorLocationEnum) { NotYet(); }
CursorTypeEnum Recordset::CursorType() const { NotYet(); }
void Recordset::SetCursorType(CursorTypeEnum) { NotYet(); }
LockTypeEnum Recordset::LockType() const { NotYet(); }
void Recordset::SetLockType(LockTypeEnum) { NotYet(); }
QString Recordset::Source() const { NotYet(); }
void Recordset::SetSource(const QString&) { NotYet(); }
ConnectionPtr Recordset::ActiveConnection() const { NotYet(); }
void Recordset::SetActiveConnection(const ConnectionPtr&) { NotYet(); }
void Recordset::Open(const QString&, const ConnectionPtr&, CursorTypeEnum, LockTypeEnum, int) { NotYet(); }
void Recordset::Close() { NotYet(); }
ObjectStateEnum Recordset::State() const { NotYet(); }
bool Recordset::IsBOF() const { NotYet(); }
bool Recordset::IsEOF() const { NotYet(); }
void Recordset::MoveFirst() { NotYet(); }
void Recordset::MoveNext() { NotYet(); }
void Recordset::MovePrevious() { NotYet(); }
void Recordset::MoveLast() { NotYet(); }
std::int64_t Recordset::RecordCount() const { NotYet(); }
std::int64_t Recordset::AbsolutePosition() const { NotYet(); }
Fields& Recordset::Fields() { NotYet(); }
Properties& Recordset::Properties() { NotYet(); }
void Recordset::AddNew() { NotYet(); }
void Recordset::Update() { NotYet(); }
void Recordset::Delete(AffectEnum) { NotYet(); }
void Recordset::CancelUpdate() { NotYet(); }
void Recordset::CancelBatch(AffectEnum) { NotYet(); }
void Recordset::UpdateBatch(AffectEnum) { NotYet(); }
std::int64_t Recordset::PendingCount() const { NotYet(); }
sys::Variant Recordset::Filter() const { NotYet(); }
void Recordset::SetFilter(const sys::Variant&) { NotYet(); }
QString Recordset::Sort() const { NotYet(); }
void Recordset::SetSort(const QString&) { NotYet(); }
}  // namespace adodb
