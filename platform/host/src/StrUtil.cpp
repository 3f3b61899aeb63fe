#include <StrUtil.h>

int CStrUtil::GetNextField(CString& source, CString& field, char separator)
{
    if (source.IsEmpty()) {
        field.Empty();
        return 0;
    }
    int at = source.Find(separator);
    if (at < 0) {
        field = source;
        source.Empty();
    } else {
        field = source.Left(at);
        source = source.Mid(at + 1);
    }
    return 1;
}
