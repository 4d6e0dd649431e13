#pragma once

// The shared layer's singleton: the one instance is made on first use, and its init() runs
// then if the class has one. Managers are reached only through getInstance().
template <typename T>
class Singleton {
public:
    static T* getInstance() {
        static T* instance = create();
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static T* create() {
        // Deliberately never freed: managers live until the process ends, and other singletons
        // may still reach them from their own destructors at exit.
        T* obj = new T();
        if constexpr (requires(T & t) { t.init(); }) obj->init();
        return obj;
    }
};
