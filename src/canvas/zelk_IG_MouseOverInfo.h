#pragma once
// What lies under a point of the canvas: layer, position in the layer and
// hot spot (0 = none), and the object itself.

#include <QtGlobal>

#include <memory>

class zelk_IG_ObjectInterface;

class zelk_IG_MouseOverInfo {
 public:
  zelk_IG_MouseOverInfo() = default;
  zelk_IG_MouseOverInfo(qint64 layer, qint64 objectNum, qint64 hotSpotNum,
                        std::shared_ptr<zelk_IG_ObjectInterface> object)
      : m_layer(layer), m_objectNum(objectNum), m_hotSpotNum(hotSpotNum), m_object(std::move(object)) {}
  qint64 LayerNum() const { return m_layer; }
  qint64 ObjectNum() const { return m_objectNum; }
  qint64 HotSpotNum() const { return m_hotSpotNum; }
  const std::shared_ptr<zelk_IG_ObjectInterface>& GetObject() const { return m_object; }

 private:
  qint64 m_layer = 0;
  qint64 m_objectNum = 0;
  qint64 m_hotSpotNum = 0;
  std::shared_ptr<zelk_IG_ObjectInterface> m_object;
};
