#pragma once

// A value that the refresh wrote last to a control only it writes (a lamp's
// colour, whether a row is shown), kept beside the page: after every poll an
// unchanged value costs a comparison, not a visit to the control.

template <typename T>
class Written
{
public:
    // True, and v kept, when v differs from the value written last or
    // nothing was written yet: the caller then writes v to the control.
    bool changes(const T &v)
    {
        if (m_known && m_value == v)
            return false;
        m_value = v;
        m_known = true;
        return true;
    }

private:
    T m_value{};
    bool m_known = false;
};
